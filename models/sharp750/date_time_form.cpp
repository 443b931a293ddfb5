/*
 * Shows two clock groups, the PC's and the register's, with a choice of which one to send. The
 * constructor builds the widgets, FormActivate() fills them from the system clock and the row, and
 * AcceptRow() writes the register group and the choice back through the table model. Weekdays
 * count from Sunday = 0 in the combo boxes and in the row alike, so a combo index is stored as it
 * is. Changing the register date also sets its weekday, which the user can then override.
 */
#include "models/sharp750/date_time_form.h"

#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/date_display.h"
#include "platform/ui/table_model.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The order is the numbering: a name's position is the value kept in "Day of Week", so Sunday must
// stay first.
const QStringList kDays{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                        QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                        QStringLiteral("Saturday")};

// Sunday = 0, as the register counts.
int weekdayOf(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7; the remainder leaves 1 to 6 alone and turns 7 into 0.
    return date.dayOfWeek() % 7;
}

// The three pointers are passed by reference so that one builder can fill the members of either
// group. The box is the parent of the widgets and frees them with itself.
QGroupBox* clockGroup(QWidget* parent, const QString& title, QDateEdit*& date, QTimeEdit*& time, QComboBox*& day)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(box);
    date = new QDateEdit(box);
    ui::useLocaleForms(*date);
    date->setCalendarPopup(true);
    time = new QTimeEdit(box);
    time->setDisplayFormat(QStringLiteral("h:mm AP"));
    day = new QComboBox(box);
    day->addItems(kDays);
    layout->addRow(QStringLiteral("Month/Day/Year"), date);
    layout->addRow(QStringLiteral("Time"), time);
    layout->addRow(QStringLiteral("Day of the Week"), day);
    return box;
}

} // namespace

TfrmEcrPrgSharp750DateTime::TfrmEcrPrgSharp750DateTime(QWidget* AOwner, tEcrPrg* Prg, db::Table& Table,
                                                       ui::TableModel* Source)
    : TFrmEcrPrgMntCtrl(AOwner, Prg, Table, Source)
    , m_sendTo(new QButtonGroup(this))
{
    if (Prg == nullptr)
        setWindowTitle(QStringLiteral("Date / Time"));
    body()->addWidget(clockGroup(this, QStringLiteral("Current Computer Time"), m_computerDate, m_computerTime,
                                 m_computerDay));
    body()->addWidget(clockGroup(this, QStringLiteral("Register/User Modified Time"), m_registerDate, m_registerTime,
                                 m_registerDay));
    // The PC's clock is shown, not edited.
    m_computerDate->setReadOnly(true);
    m_computerTime->setReadOnly(true);
    m_computerDay->setEnabled(false);
    // The register keeps two digits of the year.
    m_registerDate->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));

    auto* sendTo = new QGroupBox(QStringLiteral("Send To Register"), this);
    auto* sendLayout = new QVBoxLayout(sendTo);
    // The ids follow the order of the items, and AcceptRow() stores the checked id in "Computer",
    // so reordering them would change what stored rows mean.
    int id = 0;
    for (const char* item : {"Current Computer Time", "Register/User Modified Time"}) {
        auto* button = new QRadioButton(QString::fromLatin1(item), sendTo);
        sendLayout->addWidget(button);
        m_sendTo->addButton(button, id++);
    }
    body()->addWidget(sendTo);

    connect(m_registerDate, &QDateEdit::dateChanged, this, &TfrmEcrPrgSharp750DateTime::handleRegisterDateChanged);
}

TfrmEcrPrgSharp750DateTime::~TfrmEcrPrgSharp750DateTime() = default;

QRadioButton* TfrmEcrPrgSharp750DateTime::rgSendItem(int index) const
{
    // The cast holds because the constructor adds nothing but radio buttons to the group. An index
    // without a button gives null.
    return static_cast<QRadioButton*>(m_sendTo->button(index));
}

void TfrmEcrPrgSharp750DateTime::handleRegisterDateChanged()
{
    m_registerDay->setCurrentIndex(weekdayOf(m_registerDate->date()));
}

void TfrmEcrPrgSharp750DateTime::FormActivate()
{
    const QDateTime now = base::clock().now();
    m_computerDate->setDate(now.date());
    // Seconds are dropped, as the field shows only hours and minutes.
    m_computerTime->setTime(QTime(now.time().hour(), now.time().minute()));
    m_computerDay->setCurrentIndex(weekdayOf(now.date()));

    const db::Table& row = tblToUse();
    auto number = [&row](const char* field, bool& ok) {
        const QVariant value = row.value(QString::fromLatin1(field));
        // The flag can only go from true to false, so a single null field rejects the whole stored
        // moment.
        ok = ok && !value.isNull();
        return value.toInt();
    };
    bool ok = true;
    // A stored year of 5 becomes 2005. C++ leaves the order of these argument calls open, which
    // doesn't matter, as each can only clear the flag.
    const QDate date(number("Year", ok) + 2000, number("Month", ok), number("Day", ok));
    const QTime time(number("Hour", ok), number("Minute", ok));
    const int day = number("Day of Week", ok);
    // A stored date or time that names no real moment shows now.
    if (ok && date.isValid() && time.isValid() && day >= 0 && day < kDays.size()) {
        m_registerDate->setDate(date);
        m_registerTime->setTime(time);
        // Comes after the date, because setting a different date makes handleRegisterDateChanged()
        // work out a weekday, and the stored one must win over it.
        m_registerDay->setCurrentIndex(day);
    } else {
        m_registerDate->setDate(now.date());
        m_registerTime->setTime(QTime(now.time().hour(), now.time().minute()));
        m_registerDay->setCurrentIndex(weekdayOf(now.date()));
    }
    // An empty or zero "Computer" picks item 0, and any other number item 1.
    rgSendItem(row.value(QStringLiteral("Computer")).toInt() != 0 ? 1 : 0)->setChecked(true);
}

bool TfrmEcrPrgSharp750DateTime::AcceptRow()
{
    ui::TableModel& model = *dtsToUse();
    model.edit();
    const int row = model.currentRow();
    auto set = [&model, row](const char* field, int value) {
        model.setData(model.index(row, model.column(QString::fromLatin1(field))), value);
    };
    // The register group is stored whichever item is chosen. The year loses its century, 2005
    // becoming 5, and the date range set in the constructor keeps it within 0 to 99.
    const QDate date = m_registerDate->date();
    const QTime time = m_registerTime->time();
    set("Year", date.year() - 2000);
    set("Month", date.month());
    set("Day", date.day());
    set("Day of Week", m_registerDay->currentIndex());
    set("Hour", time.hour());
    set("Minute", time.minute());
    set("Computer", m_sendTo->checkedId());
    return true;
}
