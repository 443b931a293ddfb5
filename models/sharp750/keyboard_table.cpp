#include "models/sharp750/keyboard_table.h"

#include "core/model/model_classes.h"
#include "core/model/table_fields.h"
#include "editing/keyboard_form.h"
#include "models/sharp750/key_look.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/table_model.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

KV_DEFINE_OBJECT(tEcrPrgSharp750Keyboard)

namespace {

const QString kKeyNum = QStringLiteral("Key Num");
const QString kKeyCode1 = QStringLiteral("Key Code 1");
const QString kKeyCode2 = QStringLiteral("Key Code 2");
const QString kTitle = QStringLiteral("Title");

constexpr int kColumns = 13;
constexpr int kRows = 12;

// One line of the catalogue: the functions of a key number with the tags first..last. A title
// with "%1" is numbered: tag + `shift`, right-aligned in `width` characters.
struct CatalogueLine
{
    int key;
    int first;
    int last;
    const char* title;
    int shift = 0;
    int width = 0;
};

constexpr CatalogueLine kCatalogue[] = {
    {0, 0, 0, "Direct Key 0"},
    {1, 0, 9, "%1 Key"},
    {1, 10, 10, "00 Key"},
    {1, 11, 11, "000 Key"},
    {2, 0, 0, "Decimal Pt"},
    {3, 0, 0, "Clear"},
    {4, 0, 0, "@/For"},
    {5, 0, 0, "Sub Total"},
    {5, 1, 1, "Merchandise Subtotal"},
    {5, 2, 2, "Tray Subtotal"},
    {6, 0, 0, "Mode"},
    {7, 0, 0, "Cursor Up"},
    {7, 1, 1, "Cursor Down"},
    {7, 2, 2, "Cursor Left"},
    {7, 3, 3, "Cursor Right"},
    {8, 0, 0, "Cancel"},
    {9, 0, 0, "Enter"},
    {10, 1, 1, "CA/AT"},
    {10, 2, 2, "Cash 2"},
    {11, 0, 0, "Page Up"},
    {11, 1, 1, "Page Down"},
    {12, 0, 0, "Back Space"},
    {13, 0, 0, "Delete"},
    {14, 0, 0, "Non-Add Code"},
    {15, 0, 0, "No Sale"},
    {16, 0, 0, "Scale"},
    {17, 0, 0, "PLU/Sub Dept"},
    {19, 0, 4, "Level %1", 1},
    {20, 0, 4, "Price %1", 1},
    {21, 0, 3, "Tax %1 Shift", 1},
    {22, 1, 1, "Bill"},
    {22, 2, 2, "Copy After Trans Rcpt"},
    {23, 0, 0, "Last Void"},
    {23, 1, 1, "Indirect Void"},
    {23, 2, 2, "Subtotal Void"},
    {24, 0, 0, "Refund"},
    {24, 1, 1, "Return"},
    {26, 1, 9, "%%1"},
    {27, 1, 9, "(-)%1"},
    {28, 0, 0, "Tax"},
    {29, 1, 4, "Check %1"},
    {30, 1, 8, "Charge %1"},
    {31, 1, 4, "Curr Conv %1"},
    {33, 1, 2, "Received On Acct %1"},
    {34, 1, 2, "Paid Out %1"},
    {35, 1, 25, "Auto Key %1", 0, 2},
    {36, 0, 0, "GLU/PBAL"},
    {36, 1, 1, "New Check"},
    {37, 0, 0, "Drive Thru (Reorder)"},
    {37, 1, 1, "Drive Thru (New Check)"},
    {38, 0, 0, "Service"},
    {38, 1, 1, "Final"},
    {41, 0, 0, "Cover Count"},
    {42, 0, 0, "Deposit"},
    {42, 1, 1, "Deposit Refund"},
    {43, 0, 0, "Bill Transfer"},
    {43, 1, 1, "Transaction Out"},
    {43, 2, 2, "Transaction In"},
    {45, 0, 0, "Cash Tip"},
    {45, 1, 1, "Non Cash Tip"},
    {45, 2, 2, "Tip Paid"},
    {48, 0, 0, "Server Number"},
    {48, 1, 1, "Manager Number"},
    {48, 2, 2, "Employee Number"},
    {52, 1, 3, "Eat In %1"},
    {53, 0, 0, "Remote Printer Send"},
    {54, 0, 0, "Gratuity Exempt"},
    {55, 0, 0, "Open Tare"},
    {58, 0, 0, "Repeat"},
    {64, 0, 0, "Balance"},
    {65, 0, 0, "Person Number"},
    {66, 0, 0, "Indiv Payment"},
    {67, 0, 0, "Employee Sales"},
    {68, 0, 0, "Misc Menu"},
    {69, 0, 0, "Check Menu"},
    {70, 0, 0, "Charge Menu"},
    {71, 0, 0, "Conversion Menu"},
    {72, 0, 0, "Receipt ON/OFF"},
    {77, 1, 10, "P Menu %1", 0, 2},
    {255, 255, 255, "INHIBIT"},
};

constexpr int kDirectKeys = 255;
constexpr int kInhibit = 255;

} // namespace

// --- tEcrPrgSharp750Keyboard ---------------------------------------------------------------------

const sharp750::ProgramSpec& tEcrPrgSharp750Keyboard::Spec() const
{
    static constexpr sharp750::ProgramSpec kSpec{
        .code = 195, .name = "Keyboard", .recordSize = 4, .caps = 7, .form = "TfrmEcrPrgSharp750Keyboard"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp750Keyboard::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Key Num", db::FieldKind::LongInt},     {"Key Code 1", db::FieldKind::LongInt},
        {"Key Code 2", db::FieldKind::LongInt},  {"BtnType", db::FieldKind::LongInt},
        {"Title", db::FieldKind::Alpha, 50},     {"Color", db::FieldKind::LongInt},
        {"FontName", db::FieldKind::Alpha, 50},  {"FontColor", db::FieldKind::LongInt},
        {"FontSize", db::FieldKind::LongInt},    {"FontBold", db::FieldKind::Logical},
        {"FontItalic", db::FieldKind::Logical},  {"FontUnderline", db::FieldKind::Logical},
        {"FontStrikeOut", db::FieldKind::Logical}, {"Picture", db::FieldKind::Binary},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Key Num", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

qint32 tEcrPrgSharp750Keyboard::GetNumOfRecs() const
{
    return kPositions;
}

void tEcrPrgSharp750Keyboard::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, 4);
    inField(kKeyCode1, [&] { BinNumToBuf(Buf, Pos, 2, Table.value(kKeyCode1).toLongLong()); });
    inField(kKeyCode2, [&] { BinNumToBuf(Buf, Pos + 2, 2, Table.value(kKeyCode2).toLongLong()); });
    Pos += 4;
}

void tEcrPrgSharp750Keyboard::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (BlkNum() < GetFirstBlkNum()) {
        tEcrPrgSharp750::BufToTbl(Table, Buf);
        return;
    }
    if (BlkNum() > GetLastBlkNum())
        return;
    const qint32 recSize = GetPrgRecSize();
    const qint32 maxRecs = GetMaxRecsInBlk();
    const qint32 recs = RecsInThisBlock(BlkLen() - GetBlkAdnlBytes(), recSize, maxRecs);
    for (qint32 i = 0; i < recs; ++i) {
        int pos = sharp750::kReceivedRecordStart + ExtraHeadChars() + GetRecOffset() + i * recSize;
        checkSpan(Buf, pos, recSize);
        const qint64 position = qint64(maxRecs) * (BlkNum() - 2) + i + 1;
        if (Table.findKey({position})) {
            Table.edit();
        } else {
            Table.append();
            Table.setValue(kKeyNum, position);
        }
        BufToRec(Table, Buf, pos, i);
        Table.post();
    }
}

void tEcrPrgSharp750Keyboard::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int /*RecIndex*/)
{
    checkSpan(Buf, Pos, 4);
    Table.setValue(kKeyCode1, BinNumFromBuf(Buf, Pos, 2));
    Table.setValue(kKeyCode2, BinNumFromBuf(Buf, Pos + 2, 2));
    keylook::fill(Table, keylook::kWhite);
    Pos += 4;
}

void tEcrPrgSharp750Keyboard::InitNewTable(db::Table& Table)
{
    for (int position = 1; position <= kPositions; ++position) {
        Table.append();
        Table.setValue(kKeyNum, position);
        Table.setValue(kKeyCode1, 0);
        Table.setValue(kKeyCode2, 0);
        Table.setValue(kTitle, QString());
        keylook::fill(Table, keylook::kWhite);
        Table.post();
    }
}

// --- TdmEcrPrgSharp750Keyboard -------------------------------------------------------------------

TdmEcrPrgSharp750Keyboard::TdmEcrPrgSharp750Keyboard(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmEcrPrgSharp750Keyboard"));
    for (const CatalogueLine& line : kCatalogue) {
        for (int tag = line.first; tag <= line.last; ++tag) {
            auto* key = new TFunctionKey(this);
            key->KeyNumber = line.key;
            key->Tag = tag;
            key->Title = line.first == line.last ? QString::fromLatin1(line.title)
                                                 : QString::fromLatin1(line.title).arg(tag + line.shift, line.width);
            m_keys.push_back(key);
        }
    }
}

TdmEcrPrgSharp750Keyboard::~TdmEcrPrgSharp750Keyboard() = default;

// --- TfrmEcrPrgSharp750Keyboard ------------------------------------------------------------------

TfrmEcrPrgSharp750Keyboard::TfrmEcrPrgSharp750Keyboard(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_btnKeyBoard(new QPushButton(QStringLiteral("Keyboard"), this))
    , m_editor(new TLayoutEditor(this))
{
    setWindowTitle(QStringLiteral("Keyboard Overlay"));
    m_btnKeyBoard->setObjectName(QStringLiteral("btnKeyBoard"));
    m_btnKeyBoard->setAutoDefault(false);
    body()->addWidget(m_btnKeyBoard);
    connect(m_btnKeyBoard, &QPushButton::clicked, this, &TfrmEcrPrgSharp750Keyboard::btnKeyBoardClick);
}

TfrmEcrPrgSharp750Keyboard::~TfrmEcrPrgSharp750Keyboard() = default;

void TfrmEcrPrgSharp750Keyboard::btnKeyBoardClick()
{
    ui::TableModel& model = *dtsToUse();
    model.cancel();
    db::Table& table = tblToUse();

    // The rows by position; a position the table lacks shows as a new table's.
    struct Row
    {
        int code1 = 0;
        int code2 = 0;
        TButtonProps key;
    };
    std::vector<Row> rows(kRows * kColumns);
    for (int position = 1; position <= int(rows.size()); ++position) {
        Row& row = rows[std::size_t(position - 1)];
        row.key = keylook::defaultLook(keylook::kWhite);
        if (!table.findKey({position}))
            continue;
        row.code1 = table.value(kKeyCode1).toInt();
        row.code2 = table.value(kKeyCode2).toInt();
        row.key = keylook::read(table);
    }

    // The functions: the catalogue, 255 direct keys, and a function for every pair of codes
    // the catalogue does not know, sorted by title.
    TdmEcrPrgSharp750Keyboard dm;
    std::vector<const TFunctionKey*> functions(dm.keys().begin(), dm.keys().end());
    std::vector<std::unique_ptr<TFunctionKey>> added;
    auto addFunction = [&](int keyNumber, int tag, const QString& title) {
        auto key = std::make_unique<TFunctionKey>();
        key->KeyNumber = keyNumber;
        key->Tag = tag;
        key->Title = title;
        functions.push_back(key.get());
        added.push_back(std::move(key));
    };
    for (int n = 1; n <= kDirectKeys; ++n)
        addFunction(0, n, QStringLiteral("Direct Key ") + QString::number(n));
    auto find = [&functions](int code1, int code2) {
        return std::find_if(functions.begin(), functions.end(), [&](const TFunctionKey* key) {
            return key->KeyNumber == code1 && key->Tag == code2;
        });
    };
    for (const Row& row : rows)
        if (find(row.code1, row.code2) == functions.end())
            addFunction(row.code1, row.code2, QStringLiteral("Unknown (%1/%2)").arg(row.code1).arg(row.code2));
    std::stable_sort(functions.begin(), functions.end(), [](const TFunctionKey* a, const TFunctionKey* b) {
        return QString::compare(a->Title, b->Title, Qt::CaseInsensitive) < 0;
    });
    FunctionList list;
    for (const TFunctionKey* key : functions)
        list.push_back({key->Title, key});

    KeyLayout layout;
    for (Row& row : rows) {
        const int function = int(find(row.code1, row.code2) - functions.begin());
        TButtonProps key = row.key;
        key.FunctionIndex = function;
        key.Title = keylook::shownCaption(key.Title, functions[std::size_t(function)]->Title);
        layout.push_back(key);
    }
    keylook::reverseRuns(layout, kRows);
    if (!m_editor->EditKeyboard(0, kColumns, kRows, 0, 0, 0.689, 0.578, 0.042, 0.030, 0.130, false, list, layout,
                                true, true))
        return;
    keylook::reverseRuns(layout, kRows);

    const TFunctionKey* inhibit = *find(kInhibit, kInhibit);
    db::Transaction transaction(model.database());
    for (int position = 1; position <= int(layout.size()); ++position) {
        const TButtonProps& entry = layout[std::size_t(position - 1)];
        const bool hasFunction = entry.FunctionIndex >= 0 && entry.FunctionIndex < int(functions.size());
        const TFunctionKey* function = hasFunction ? functions[std::size_t(entry.FunctionIndex)] : inhibit;
        if (table.findKey({position})) {
            table.edit();
        } else {
            table.append();
            table.setValue(kKeyNum, position);
        }
        table.setValue(kKeyCode1, function->KeyNumber);
        table.setValue(kKeyCode2, function->Tag);
        keylook::write(table, entry, hasFunction);
        table.post();
    }
    transaction.commit();
    model.reload();
}

void registerSharp750Keyboard()
{
    registerEcrPrgClass<tEcrPrgSharp750Keyboard>();
    registerMaintenanceForm<TfrmEcrPrgSharp750Keyboard>(QStringLiteral("TfrmEcrPrgSharp750Keyboard"));
}
