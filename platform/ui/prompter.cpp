/*
 * Routes questions and choosers through the Prompter in force: an override when one is set, else a
 * shared WidgetPrompter that opens Qt's dialogs. A message turns the requested button flags into
 * widgets, runs the box and maps the clicked widget back to its flag. On the offscreen platform
 * these dialogs are not opened and the answer is given at once. Notices take another path: they
 * bypass the Prompter, do not block, and are tracked by their text from opening until the box is
 * destroyed.
 */
#include "platform/ui/prompter.h"

#include "platform/ui/notice.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QtDebug>

#include <array>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Not owned. Null means no override is in force, and prompter() falls back to its own
// WidgetPrompter.
Prompter* g_current = nullptr;

struct ButtonInfo
{
    Button button;
    const char* name;
};

// message() offers just the buttons listed here, adding them in this order, and buttonName() reads
// the same table. A flag missing from it would get no button and be named "None".
constexpr std::array<ButtonInfo, 10> kPrompterButtons = {{
    {Button::Ok, "Ok"},
    {Button::Cancel, "Cancel"},
    {Button::Yes, "Yes"},
    {Button::No, "No"},
    {Button::Abort, "Abort"},
    {Button::Retry, "Retry"},
    {Button::Ignore, "Ignore"},
    {Button::All, "All"},
    {Button::YesToAll, "YesToAll"},
    {Button::NoToAll, "NoToAll"},
}};

// A confirmation is titled "Confirm" here, while messageKindName() gives "Confirmation".
QString defaultCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

// On a display nobody looks at (the offscreen platform of tests and headless runs) a modal box
// could never be answered and would stop the program for good. Such a box is answered as if it
// were closed, and its text goes to the log.
bool nobodyToAnswer(const QString& what)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    qWarning("Unanswered on an offscreen display: %s", qPrintable(what));
    return true;
}

// The answer of a box closed without a choice.
Button closedBoxAnswer(Buttons buttons, Button defaultButton)
{
    // Yes|No with default Yes answers No, so confirm() is false when nobody can answer; Ok alone
    // answers Ok.
    if (buttons.testFlag(Button::Cancel))
        return Button::Cancel;
    if (buttons.testFlag(Button::No))
        return Button::No;
    return defaultButton;
}

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// QMessageBox has no plain "All" button; it gets one of its own.
QMessageBox::StandardButton standardFor(Button button)
{
    switch (button) {
    case Button::Ok:
        return QMessageBox::Ok;
    case Button::Cancel:
        return QMessageBox::Cancel;
    case Button::Yes:
        return QMessageBox::Yes;
    case Button::No:
        return QMessageBox::No;
    case Button::Abort:
        return QMessageBox::Abort;
    case Button::Retry:
        return QMessageBox::Retry;
    case Button::Ignore:
        return QMessageBox::Ignore;
    case Button::YesToAll:
        return QMessageBox::YesToAll;
    case Button::NoToAll:
        return QMessageBox::NoToAll;
    // message() makes the All button itself and does not ask for it here; None is not in the
    // button table.
    case Button::All:
    case Button::None:
        break;
    }
    return QMessageBox::NoButton;
}

// Used once a box has been shown and no offered button matches the click. It has the same order as
// closedBoxAnswer(), so a box closed without a choice answers alike on both paths.
Button closedAnswer(Buttons buttons, Button defaultButton)
{
    if (buttons.testFlag(Button::Cancel))
        return Button::Cancel;
    if (buttons.testFlag(Button::No))
        return Button::No;
    return defaultButton;
}

} // namespace

// Matches one exact value, so None or several flags combined give "None".
QString buttonName(Button button)
{
    for (const auto& info : kPrompterButtons) {
        if (info.button == button)
            return QString::fromLatin1(info.name);
    }
    return QStringLiteral("None");
}

QString messageKindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirmation");
    }
    return {};
}

void Prompter::information(const QString& text)
{
    message(MessageKind::Information, text, Button::Ok, Button::Ok);
}

void Prompter::warning(const QString& text)
{
    message(MessageKind::Warning, text, Button::Ok, Button::Ok);
}

void Prompter::error(const QString& text)
{
    message(MessageKind::Error, text, Button::Ok, Button::Ok);
}

// Yes is the default button, so Enter confirms, while closing the box without a choice answers No.
bool Prompter::confirm(const QString& text)
{
    return message(MessageKind::Confirmation, text, Button::Yes | Button::No, Button::Yes) == Button::Yes;
}

WidgetPrompter::WidgetPrompter(QWidget* parent) : m_parent(parent) {}

// Looked up at each call, so without a fixed parent a dialog belongs to the window active at that
// moment, or to none.
QWidget* WidgetPrompter::parentWidget() const
{
    return m_parent ? m_parent : QApplication::activeWindow();
}

Button WidgetPrompter::message(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton,
                               const QString& caption)
{
    if (nobodyToAnswer(text))
        return closedBoxAnswer(buttons, defaultButton);
    // Starts with no buttons, so that those added below are the only ones and each has its entry
    // in `shown`.
    QMessageBox box(iconFor(kind), caption.isEmpty() ? defaultCaption(kind) : caption, text,
                    QMessageBox::NoButton, parentWidget());
    // Pairs each widget with its flag, since the All button has no standard value to translate
    // back from.
    std::vector<std::pair<QAbstractButton*, Button>> shown;
    for (const auto& info : kPrompterButtons) {
        if (!buttons.testFlag(info.button))
            continue;
        QAbstractButton* widget = nullptr;
        if (info.button == Button::All)
            widget = box.addButton(QObject::tr("&All"), QMessageBox::AcceptRole);
        else
            widget = box.addButton(standardFor(info.button));
        shown.emplace_back(widget, info.button);
        // A default that was not offered is not set, which leaves the choice of default to
        // QMessageBox.
        if (info.button == defaultButton)
            box.setDefaultButton(qobject_cast<QPushButton*>(widget));
    }
    // With no flags at all an Ok is added and recorded, so pressing it answers Ok rather than
    // falling through to the default.
    if (shown.empty())
        shown.emplace_back(box.addButton(QMessageBox::Ok), Button::Ok);
    box.exec();

    // Compared by pointer while `box` is still alive, as it owns the buttons. Qt may report its
    // escape button when the box is dismissed; with no match the closed-box rule decides.
    const QAbstractButton* clicked = box.clickedButton();
    for (const auto& [widget, button] : shown) {
        if (widget == clicked)
            return button;
    }
    return closedAnswer(buttons, defaultButton);
}

std::optional<QString> WidgetPrompter::openFileName(const QString& caption, const QString& dir,
                                                    const QString& filter)
{
    if (nobodyToAnswer(caption))
        return std::nullopt;
    const QString name = QFileDialog::getOpenFileName(parentWidget(), caption, dir, filter);
    // Qt returns an empty name on cancel; turning it into nothing means a caller that gets a name
    // has a non-empty one.
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> WidgetPrompter::saveFileName(const QString& caption, const QString& dir,
                                                    const QString& filter)
{
    if (nobodyToAnswer(caption))
        return std::nullopt;
    const QString name = QFileDialog::getSaveFileName(parentWidget(), caption, dir, filter);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> WidgetPrompter::directory(const QString& caption, const QString& dir)
{
    if (nobodyToAnswer(caption))
        return std::nullopt;
    const QString name = QFileDialog::getExistingDirectory(parentWidget(), caption, dir);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QColor> WidgetPrompter::chooseColor(const QColor& initial)
{
    if (nobodyToAnswer(QStringLiteral("colour")))
        return std::nullopt;
    const QColor color = QColorDialog::getColor(initial, parentWidget());
    // An invalid colour is how QColorDialog reports a cancel.
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

std::optional<QFont> WidgetPrompter::chooseFont(const QFont& initial)
{
    if (nobodyToAnswer(QStringLiteral("font")))
        return std::nullopt;
    // getFont() returns the initial font on cancel, so the font alone cannot tell a cancel from
    // accepting the same one; only `ok` does.
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parentWidget());
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

namespace {

// The texts of the notices open now.
QStringList& openNotices()
{
    // Holds each text once, because notice() turns away a text already listed, so removeOne()
    // clears it completely.
    static QStringList texts;
    return texts;
}

} // namespace

void notice(MessageKind kind, const QString& text, const QString& caption)
{
    // The text must match exactly; kind and caption play no part, so the same text under another
    // caption is also held back.
    if (openNotices().contains(text))
        return;
    // Null both with no application object and with a plain QCoreApplication. Nothing is added to
    // the open list here, so a repeated text is logged each time.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning().noquote() << text;
        return;
    }
    // No parent: the window active now (a session's, say) may go while the notice is still to
    // be read, and would take its children with it.
    auto* box = new QMessageBox(iconFor(kind), caption.isEmpty() ? defaultCaption(kind) : caption, text,
                                QMessageBox::Ok, nullptr);
    box->setObjectName(QStringLiteral("Notice"));
    // A window of its own, so it neither blocks nor hides inside another.
    box->setWindowFlag(Qt::Window);
    // Nobody else owns the box, so closing it has to delete it; that deletion is also what takes
    // the text off the open list.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    openNotices().append(text);
    // The lambda keeps its own copy of the text, as the caller's may be gone by then. The
    // application object is the context, so the connection ends with it.
    QObject::connect(box, &QObject::destroyed, QCoreApplication::instance(),
                     [text] { openNotices().removeOne(text); });
    box->show();
}

// Stays true until the box is destroyed, which comes slightly after it is closed because the
// deletion is deferred.
bool isNoticeOpen(const QString& text)
{
    return openNotices().contains(text);
}

// The fallback is built on the first call without an override and has no fixed parent. A reference
// to an override should not be kept past its scope.
Prompter& prompter()
{
    if (g_current)
        return *g_current;
    static WidgetPrompter widgets;
    return widgets;
}

// Saves the prompter in force before replacing it. With A and then B in force, B's end restores A
// and A's end restores null, so overrides must end in reverse order. `replacement` is not copied
// and must outlive this object.
ScopedPrompterOverride::ScopedPrompterOverride(Prompter& replacement) : m_previous(g_current)
{
    g_current = &replacement;
}

ScopedPrompterOverride::~ScopedPrompterOverride()
{
    g_current = m_previous;
}

} // namespace ui
