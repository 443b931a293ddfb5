#pragma once

#include "platform/base/win_color.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QFont;

// The keys of a register keyboard as they travel between a family's keyboard table and the
// keyboard layout editor.

// One register function a key can carry. The families keep theirs on a data module (the
// QObject parent) and hand lists of them to the layout editor.
class TFunctionKey : public QObject
{
    Q_OBJECT

public:
    using TMaintainEvent = std::function<void(TFunctionKey& sender)>;

    explicit TFunctionKey(QObject* owner = nullptr);

    QString Title;
    int KeyNumber = 0;
    // Carried for the stored layouts; nothing reads it.
    int Pattern = 0;
    TMaintainEvent OnMaintain;
    // The function's second code ("Key Code 2"): a numeric key's digit, a direct key's number.
    int Tag = 0;

    // Opens the function's detail form through OnMaintain; nothing without a handler.
    void DoMaintain();
};

// The editor's function list: a name per function, and the function behind it.
struct FunctionEntry
{
    QString name;
    const TFunctionKey* key = nullptr;
};
using FunctionList = std::vector<FunctionEntry>;

// A key's font as the keyboard tables store it: name, size in points, style, colour.
struct KeyFont
{
    QString name = QStringLiteral("MS Sans Serif");
    int size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    base::WinColor color{base::WinColor::clWindowText};

    QFont toQFont() const;

    friend bool operator==(const KeyFont&, const KeyFont&) = default;
};

// A key's picture: the bytes exactly as read from the table, and the image drawn from them.
// Pictures Qt cannot draw (metafiles among them) keep their bytes and show a placeholder, so
// they go back to the table unchanged.
class KeyPicture
{
public:
    KeyPicture() = default;
    static KeyPicture fromBytes(const QByteArray& bytes);

    const QByteArray& bytes() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    bool isDrawable() const { return !m_image.isNull(); }
    // What a key shows and prints: the decoded image, or the placeholder for one Qt cannot
    // draw; a null image when there is no picture.
    QImage displayImage() const;

    friend bool operator==(const KeyPicture& a, const KeyPicture& b) { return a.m_bytes == b.m_bytes; }

private:
    QByteArray m_bytes;
    QImage m_image;
};

// The key's shape, stored as `BtnType`; a cell that starts no key holds -1.
enum class KeyShape : int {
    Single = 0,
    DualHorizontal = 1,
    DualVertical = 2,
    Quad = 3,
    TripleHorizontal = 4,
};
constexpr int kNoKey = -1;
bool isKeyShape(int btnType);

// One key cell of a layout as the editor takes it in and hands it back.
struct TButtonProps
{
    int BtnType = kNoKey;
    int FunctionIndex = -1;
    QString Title;
    base::WinColor Color{base::WinColor::clBtnFace};
    KeyFont Font;
    KeyPicture Picture;
    bool HasPicture = false;
    int KeyPosition = 0;
    int CoveringFunction = 0;

    friend bool operator==(const TButtonProps&, const TButtonProps&) = default;
};

// The layout handed to the editor and back: every cell of the main area, then of the second,
// each area in the order the caller asks for.
using KeyLayout = std::vector<TButtonProps>;
