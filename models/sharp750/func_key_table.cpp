#include "models/sharp750/func_key_table.h"

#include "core/model/model_classes.h"
#include "core/model/table_fields.h"
#include "editing/layout_keys.h"
#include "models/sharp750/func_key_dialogs.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/ui/prompter.h"
#include "platform/ui/table_model.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

KV_DEFINE_OBJECT(tEcrPrgSharp750FuncKeys)

namespace {

const QString kKeyNumber = QStringLiteral("Key Number");
const QString kOptions = QStringLiteral("Options");

// The keys of one kind: their record length and the dialog that edits them.
struct KeyKind
{
    int first;
    int last;
    int length;
    const char* dialog; // nullptr: no dialog
};

constexpr std::array<KeyKind, 14> kKinds{{
    {1, 9, 16, "TFrmEcrPrgSharp750FuncKeyPercent"},
    {10, 18, 12, "TFrmEcrPrgSharp750FuncKeyDiscount"},
    {19, 22, 8, "TfrmEcrPrgSharp750FuncKeyConversion"},
    {23, 24, 2, nullptr},
    {25, 29, 2, "TfrmEcrPrgSharp750FuncKeyRaPo"},
    {30, 31, 14, "TfrmEcrPrgSharp750FuncKeyCashTender"},
    {32, 43, 14, "TfrmEcrPrgSharp750FuncKeyTender"},
    {44, 45, 14, "TfrmEcrPrgSharp750FuncKeyService"},
    {46, 48, 14, "TfrmEcrPrgSharp750FuncKeyEatIn"},
    {49, 49, 10, "TfrmEcrPrgSharp750FuncKeyCID"},
    {50, 53, 8, "TfrmEcrPrgSharp750FuncKeyCaChkHalo"},
    {54, 54, 8, "TfrmEcrPrgSharp750FuncKeyChkChangeHalo"},
    {55, 55, 8, "TfrmEcrPrgSharp750FuncKeyTip"},
    {56, 56, 10, "TfrmEcrPrgSharp750FuncKeyGratuity"},
}};

const KeyKind* kindOf(int keyNumber)
{
    for (const KeyKind& kind : kKinds)
        if (keyNumber >= kind.first && keyNumber <= kind.last)
            return &kind;
    return nullptr;
}

} // namespace

// --- tEcrPrgSharp750FuncKeys ---------------------------------------------------------------------

const sharp750::ProgramSpec& tEcrPrgSharp750FuncKeys::Spec() const
{
    static constexpr sharp750::ProgramSpec kSpec{.code = 216,
                                                 .name = "Function Keys",
                                                 .rje = "4629",
                                                 .recordSize = 1504,
                                                 .caps = 7,
                                                 .form = "TfrmEcrPrgSharp750FuncKeys"};
    return kSpec;
}

const db::TableDef& tEcrPrgSharp750FuncKeys::tableDef() const
{
    static constexpr FieldSpec kFields[] = {
        {"Key Number", db::FieldKind::Short},
        {"Options", db::FieldKind::Bytes, kOptionsChars},
    };
    static constexpr IndexSpec kIndexes[] = {{"", "Key Number", true, true}};
    static const db::TableDef kDef = buildTableDef(kFields, kIndexes);
    return kDef;
}

int tEcrPrgSharp750FuncKeys::RecordLength(int keyNumber)
{
    const KeyKind* kind = kindOf(keyNumber);
    return kind == nullptr ? 0 : kind->length;
}

void tEcrPrgSharp750FuncKeys::BufFromTbl(QByteArray& Buf, qint32& BlkNum, qint32& BlkLen, db::Table& Table)
{
    if (isFirstBlockOfSend())
        m_sendPhase = SendPhase::Header;
    if (m_sendPhase == SendPhase::Header) {
        BlkLen = WriteSendHeader(Buf);
        ++BlkNum;
        m_sendPhase = SendPhase::FirstRows;
        return;
    }
    if (m_sendPhase == SendPhase::FirstRows) {
        // Every send counts its offsets from the start of the file, whichever sends came before.
        m_rowsLeft = Table.first();
        m_charInKey = 0;
        m_keyNo = 1;
        m_sentChars = 0;
        m_sendPhase = SendPhase::Rows;
    }
    BlkLen = 0;
    if (!m_rowsLeft)
        return;
    const int extra = ExtraHeadChars();
    const int start = GetRecOffset() + sharp750::kSendRecordStart + extra;
    int pos = start;
    while (m_rowsLeft && pos - start < sharp750::kBlockChars750) {
        BufFromRec(Buf, Table, pos, 0);
        if (m_charInKey >= RecordLength(m_keyNo)) {
            // The file is the 56 keys' records; rows past key 56 have no place in it.
            m_rowsLeft = m_keyNo < kKeys && Table.next();
            m_charInKey = 0;
            ++m_keyNo;
        }
    }
    const int chars = pos - start;
    ++BlkNum;
    BlkLen = pos;
    inField(QStringLiteral("Byte Offset"), [&] { BinNumToBuf(Buf, 0, extra + 4, m_sentChars / 2); });
    BinNumToBuf(Buf, extra + 4, 2, chars / 2);
    BinNumToBuf(Buf, extra + 6, 2, m_rowsLeft ? 0 : 1);
    m_sentChars += chars;
}

void tEcrPrgSharp750FuncKeys::BufFromRec(QByteArray& Buf, db::Table& Table, int& Pos, int /*RecIndex*/)
{
    if (m_charInKey == 0)
        m_rowOptions = Table.value(kOptions).toByteArray();
    checkSpan(Buf, Pos, 1);
    const char c = m_charInKey < m_rowOptions.size() ? m_rowOptions.at(m_charInKey) : '\0';
    Buf[Pos] = c == '\0' ? '0' : c;
    ++Pos;
    ++m_charInKey;
}

void tEcrPrgSharp750FuncKeys::BeforeFileToTbl(db::Table& Table)
{
    m_received.clear();
    tEcrPrgSharp750::BeforeFileToTbl(Table);
}

void tEcrPrgSharp750FuncKeys::BufToTbl(db::Table& Table, const QByteArray& Buf)
{
    if (BlkNum() < GetFirstBlkNum()) {
        tEcrPrgSharp750::BufToTbl(Table, Buf);
        return;
    }
    // Blocks after a whole file add nothing to it.
    if (BlkNum() > GetLastBlkNum() || m_received.size() >= kFileChars)
        return;
    const int start = sharp750::kReceivedRecordStart + ExtraHeadChars();
    const int chars = BlkLen() - sharp750::kReceivedBlockExtra - ExtraHeadChars();
    if (chars <= 0)
        return;
    checkSpan(Buf, start, chars);
    m_received += Buf.mid(start, chars);
}

void tEcrPrgSharp750FuncKeys::EndOfFileToTbl(db::Table& Table)
{
    const QByteArray file = std::exchange(m_received, {});
    if (file.size() < kFileChars)
        throw ERecMismatch(QStringLiteral("The register sent %1 of the %2 characters of the function keys; "
                                          "the table keeps the keys it had.")
                               .arg(file.size())
                               .arg(kFileChars));
    int pos = 0;
    for (int index = 0; index < kKeys; ++index) {
        Table.append();
        BufToRec(Table, file, pos, index);
        Table.post();
    }
}

void tEcrPrgSharp750FuncKeys::BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex)
{
    const int key = RecIndex + 1;
    QByteArray options(kOptionsChars, '\0');
    const int length = RecordLength(key);
    if (length > 0) {
        checkSpan(Buf, Pos, length);
        std::copy(Buf.begin() + Pos, Buf.begin() + Pos + length, options.begin());
    }
    Table.setValue(kKeyNumber, key);
    Table.setValue(kOptions, options);
    Pos += length;
}

void tEcrPrgSharp750FuncKeys::InitNewTable(db::Table& Table)
{
    for (int key = 1; key <= kKeys; ++key) {
        Table.append();
        Table.setValue(kKeyNumber, key);
        Table.setValue(kOptions, QByteArray(kOptionsChars, '\0'));
        Table.post();
    }
}

// --- TdmEcrPrgSharp750FuncKeys --------------------------------------------------------------------

QString TdmEcrPrgSharp750FuncKeys::DialogClassOf(int keyNumber)
{
    const KeyKind* kind = kindOf(keyNumber);
    return kind == nullptr || kind->dialog == nullptr ? QString() : QString::fromLatin1(kind->dialog);
}

QString TdmEcrPrgSharp750FuncKeys::TitleOf(int n)
{
    if (n <= 9)
        return QStringLiteral("%") + QString::number(n);
    if (n <= 18)
        return QStringLiteral("(-)") + QString::number(n - 9);
    if (n <= 22)
        return QStringLiteral("Conversion ") + QString::number(n - 18);
    if (n == 25)
        return QStringLiteral("Manual Tax");
    if (n <= 27)
        return QStringLiteral("RA") + QString::number(n - 25);
    if (n <= 29)
        return QStringLiteral("PO") + QString::number(n - 27);
    if (n <= 31)
        return QStringLiteral("Cash ") + QString::number(n - 29);
    if (n <= 35)
        return QStringLiteral("Check ") + QString::number(n - 31);
    if (n <= 43)
        return QStringLiteral("Charge ") + QString::number(n - 35);
    if (n == 44)
        return QStringLiteral("Service");
    if (n == 45)
        return QStringLiteral("Final");
    if (n <= 48)
        return QStringLiteral("Eat In ") + QString::number(n - 45);
    if (n == 49)
        return QStringLiteral("Cash In Drawer Halo");
    if (n <= 53)
        return QStringLiteral("Check Cashing %1 Halo").arg(n - 49);
    if (n == 54)
        return QStringLiteral("Check / Change Halo");
    if (n == 55)
        return QStringLiteral("Tip");
    return QStringLiteral("Gratuity %");
}

TdmEcrPrgSharp750FuncKeys::TdmEcrPrgSharp750FuncKeys(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmEcrPrgSharp750FuncKeys"));
    for (int n = 1; n <= tEcrPrgSharp750FuncKeys::kKeys; ++n) {
        if (n == 23 || n == 24)
            continue;
        auto* key = new TFunctionKey(this);
        key->setObjectName(QStringLiteral("FunctionKey%1").arg(n));
        key->KeyNumber = n;
        key->Title = TitleOf(n);
        key->OnMaintain = [this](TFunctionKey& sender) { FunctionKey1Maintain(sender); };
        m_keys.push_back(key);
    }
}

TdmEcrPrgSharp750FuncKeys::~TdmEcrPrgSharp750FuncKeys() = default;

void TdmEcrPrgSharp750FuncKeys::FunctionKey1Maintain(TFunctionKey& Sender)
{
    if (KeyTable == nullptr || KeySource == nullptr)
        return;
    const QString dialog = DialogClassOf(Sender.KeyNumber);
    const MaintenanceFormFactory* factory = findMaintenanceForm(dialog);
    if (factory == nullptr) {
        ui::prompter().information(QStringLiteral("Unsupported Option"));
        return;
    }
    try {
        if (!KeySource->locate({kKeyNumber}, {Sender.KeyNumber})) {
            ui::prompter().error(QStringLiteral("The function key table holds no row for key %1 (%2).")
                                     .arg(Sender.KeyNumber)
                                     .arg(Sender.Title));
            return;
        }
    } catch (const db::Error& e) {
        ui::prompter().error(e.text());
        return;
    }
    {
        std::unique_ptr<TFrmEcrPrgMnt> form((*factory)(qobject_cast<QWidget*>(parent()), nullptr, *KeyTable, KeySource));
        form->setWindowTitle(Sender.Title);
        form->execModal();
    }
    // A dialog closed without OK leaves the key as it was.
    if (KeySource->isEditing())
        KeySource->cancel();
}

// --- TfrmEcrPrgSharp750FuncKeys -------------------------------------------------------------------

TfrmEcrPrgSharp750FuncKeys::TfrmEcrPrgSharp750FuncKeys(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_list(new QListWidget(this))
    , m_btnMaintain(new QPushButton(QStringLiteral("Maintain"), this))
    , m_dm(new TdmEcrPrgSharp750FuncKeys(this))
{
    setWindowTitle(QStringLiteral("Function Keys"));
    btnOK()->hide();
    m_list->setObjectName(QStringLiteral("lbxFctnKeys"));
    m_btnMaintain->setObjectName(QStringLiteral("btnMaintain"));
    m_btnMaintain->setAutoDefault(false);
    for (TFunctionKey* key : m_dm->keys()) {
        auto* item = new QListWidgetItem(key->Title);
        item->setData(Qt::UserRole, key->KeyNumber);
        m_list->addItem(item);
    }
    m_list->sortItems();
    body()->addWidget(m_list);
    body()->addWidget(m_btnMaintain);
    connect(m_btnMaintain, &QPushButton::clicked, this, &TfrmEcrPrgSharp750FuncKeys::btnMaintainClick);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { btnMaintainClick(); });
}

TfrmEcrPrgSharp750FuncKeys::~TfrmEcrPrgSharp750FuncKeys() = default;

void TfrmEcrPrgSharp750FuncKeys::btnMaintainClick()
{
    m_dm->KeyTable = &tblToUse();
    m_dm->KeySource = dtsToUse();
    const QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr)
        return;
    const int number = item->data(Qt::UserRole).toInt();
    for (TFunctionKey* key : m_dm->keys())
        if (key->KeyNumber == number)
            key->DoMaintain();
}

void registerSharp750FuncKeys()
{
    registerEcrPrgClass<tEcrPrgSharp750FuncKeys>();
    registerMaintenanceForm<TfrmEcrPrgSharp750FuncKeys>(QStringLiteral("TfrmEcrPrgSharp750FuncKeys"));
    registerSharp750FuncKeyDialogs();
}
