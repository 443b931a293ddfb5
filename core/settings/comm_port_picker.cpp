/*
 * Builds the list of selectable ports from the settings and the serial devices found, and turns
 * the chosen row into the text the caller stores. The entries are collected once, during
 * construction, and a list row has the same index as its element in m_entries; preselection and
 * acceptance both depend on that. Execute ties the steps together: open the settings, preselect,
 * show, accept, save. A number proposed for an unmapped device enters the settings only when its
 * entry is accepted.
 */
#include "core/settings/comm_port_picker.h"

#include "core/settings/settings_file.h"
#include "platform/ini/ini_file.h"
#include "platform/serial/port_map.h"
#include "platform/ui/choice_list.h"
#include "platform/ui/window_placement.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace settings {

TfmGetCommPort::TfmGetCommPort(ini::IniFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_list(new QListWidget(this))
{
    setWindowTitle(tr("Select Device"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ui::chooseFromList(*m_list, ui::ChooseBy::DoubleClick, [this](const QModelIndex&) { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    fill();
}

void TfmGetCommPort::fill()
{
    const serial::PortMap map(m_settings);
    const QStringList devices = serial::availableSerialDevices();

    // The set merges a number found both in the settings and through a device, and its ascending
    // order is the order of the COM entries.
    std::set<int> numbers;
    for (int n : map.configuredComNumbers())
        numbers.insert(n);
    for (const QString& device : devices) {
        if (const auto n = map.comOfDevice(device))
            numbers.insert(*n);
    }
    for (int n : numbers) {
        const QString device = map.deviceOfCom(n);
        m_entries.push_back({serial::PortMap::directName(n), device, false});
    }
    // Devices no COM number reaches yet get the next free numbers.
    int next = numbers.empty() ? 1 : *numbers.rbegin() + 1;
    for (const QString& device : devices) {
        if (map.comOfDevice(device))
            continue;
        // With COM 1 and 3 known, `next` starts at 4. The first unmapped device takes 4; for the
        // second, the loop finds 4 taken and moves on to 5.
        while (numbers.count(next))
            ++next;
        numbers.insert(next);
        m_entries.push_back({serial::PortMap::directName(next), device, true});
    }
    for (const serial::ModemEntry& modem : map.modems())
        m_entries.push_back({modem.name, modem.device, false});

    for (const Entry& entry : m_entries) {
        const bool present = entry.device.isEmpty() || QFileInfo::exists(entry.device);
        // Only the label shows the device; portText stays bare because it is what selectEntry
        // compares and the caller receives.
        QString label = entry.portText;
        if (!entry.device.isEmpty())
            label += QStringLiteral("  (%1%2)").arg(entry.device, present ? QString() : tr(", not present"));
        m_list->addItem(label);
    }
    if (!m_entries.empty())
        m_list->setCurrentRow(0);
    // Every device name whole ("/dev/serial/by-id/..." names run long) where the screen has room;
    // a longer one scrolls.
    const int widest = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() +
                       m_list->verticalScrollBar()->sizeHint().width();
    m_list->setMinimumWidth(std::min(widest, ui::availableArea(this).width() * 3 / 4));
}

QStringList TfmGetCommPort::entries() const
{
    QStringList texts;
    for (const Entry& entry : m_entries)
        texts << entry.portText;
    return texts;
}

void TfmGetCommPort::selectEntry(const QString& portText)
{
    // Without a match the first row, selected by fill, stays current. The loop does not stop at a
    // match, so the last of several equal texts wins.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].portText.compare(portText, Qt::CaseInsensitive) == 0)
            m_list->setCurrentRow(int(i));
    }
}

QString TfmGetCommPort::acceptedPortText()
{
    // The row is -1 when nothing is current, as in an empty list; the empty text then makes
    // Execute answer false.
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_entries.size()))
        return {};
    const Entry& entry = m_entries[size_t(row)];
    if (entry.newMapping) {
        if (const auto n = serial::PortMap::comNumber(entry.portText))
            serial::PortMap::setComDevice(m_settings, *n, entry.device);
    }
    return entry.portText;
}

bool TfmGetCommPort::Execute(QString& portText, QWidget* parent)
{
    auto file = OpenSettingsFile(QString::fromLatin1(serial::PortMap::kPortsSection));
    // The dialog keeps a reference to these settings, so `file` is declared first and is destroyed
    // after it.
    TfmGetCommPort dialog(file->ini(), parent);
    dialog.selectEntry(portText);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString chosen = dialog.acceptedPortText();
    if (chosen.isEmpty())
        return false;
    // Saved after acceptedPortText, which may have added a mapping. portText is assigned last, so
    // a save that throws leaves it unchanged.
    file->save();
    portText = chosen;
    return true;
}

} // namespace settings
