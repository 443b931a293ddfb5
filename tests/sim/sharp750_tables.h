#pragma once

#include <QByteArray>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace sim {

class SharpRegisterResponder;

// What a Sharp 750 register holds, in its own record layouts, for the simulated register to
// send: its file allocation table, its Z counters, its system parameters and any programming
// table a test gives it. Records are written here with the register's arithmetic, not the
// model's codecs, so a test of the model against it checks both sides.
//
// Blocks are block texts: what lies between the sequence character and the block check.
//
// The arithmetic of the blocks is the register model's: the 750's here; the later models hold
// the same store in theirs (Sharp3300Tables).
class Sharp750Tables
{
public:
    // A keyboard as the register keeps it: a record of four hex digits for each key's code.
    static std::vector<QByteArray> keyCodeRecords(const std::vector<int>& codes)
    {
        std::vector<QByteArray> records;
        for (int code : codes)
            records.push_back(QByteArray::number(code, 16).toUpper().rightJustified(4, '0'));
        return records;
    }

    // How a register model sizes its blocks.
    struct Arithmetic
    {
        int headerChars = 120;       // an allocation entry, the widths' tail padded with "0"
        int blockChars = 392;        // record characters of one data block
        int settingOffsetChars = 4;  // the byte offset at the head of a setting-file block
        int settingCountChars = 2;   // and the byte count after it
        int widths = 48;             // field widths an allocation entry states
        // Whether the departments are asked for with their pattern (deptRequestPattern); a
        // model whose departments take none answers any request of them.
        bool departmentsByPattern = true;
    };

    // One register file as its allocation entry states it.
    struct File
    {
        int file = 0;
        int table = 0;
        int records = 0;
        std::vector<int> fieldBytes; // widths of fields 0.. in bytes (up to the arithmetic's widths)
    };

    // One PLU as the register keeps it: the fields a price change touches. The rest of its
    // record is what a cleared register holds (department's entry type 2, every item enabled,
    // no stock).
    struct Plu
    {
        qint64 number = 0;
        int department = 1;
        qint64 priceCents = 0;
        QByteArray name; // up to 16 characters
        bool operator==(const Plu&) const = default;
    };

    // One department as the register keeps it: number, price and descriptor; the rest of its
    // record is what a cleared register holds (every option off).
    struct Dept
    {
        int number = 0;
        qint64 priceCents = 0;
        QByteArray name; // up to 16 characters
        bool operator==(const Dept&) const = default;
    };

    static constexpr int kPluCode = 0x11;
    // A PLU record with the usual widths: 78 fixed characters, one price of 6, one name of 32
    // (16 characters), a stock section of 16.
    static constexpr int kPluRecordChars = 132;
    static constexpr int kZCounterCode = 200;    // twelve four-digit counters
    static constexpr int kSystemParametersCode = 193; // one 60-byte setting record
    // Departments: file 1, 64-character records (32 fixed, a 16-character descriptor), asked
    // for with the pattern "B0" and zeros to the 750's pattern length.
    static constexpr int kDeptCode = 1;
    static constexpr int kDeptRecordChars = 64;
    static QByteArray deptRequestPattern();
    // Record characters a 750 (RAC1A or RAC1B) sends in one block.
    static constexpr int kBlockChars = 392;
    // The function keys: one stream of the 56 keys' records, 632 characters.
    static constexpr int kFunctionKeysCode = 216;
    static constexpr int kFunctionKeysChars = 632;
    // The keyboard: 156 records of two key codes.
    static constexpr int kKeyboardCode = 195;

    // A register as delivered: an allocation for a few files, Z counters at 0, the system
    // parameters of a cleared register.
    Sharp750Tables();

    void setFile(const File& file);
    // The counters in the order the register keeps them (Transaction Z1 first, Department Z2
    // last).
    void setZCounters(const std::array<int, 12>& counters);
    void setSystemParameters(const QByteArray& record);
    // The PLU file: its allocation entry with the usual widths and `plus.size()` records, and
    // the PLUs in the order given.
    void setPlus(const std::vector<Plu>& plus);
    // Gives the PLUs held the stock digits `stocks` in order (a cleared register's hold none): the
    // stock section that ends each record, seven digits and the sign character.
    void setPluStocks(const std::vector<qint64>& stocks);
    // The PLUs the register holds now.
    std::vector<Plu> plus() const;
    // The department file: its allocation entry and the departments in the order given.
    void setDepartments(const std::vector<Dept>& departments);
    // The departments the register holds now.
    std::vector<Dept> departments() const;
    static QByteArray deptRecord(const Dept& dept);
    static std::optional<Dept> deptFromRecord(QByteArrayView record);

    // Takes a PLU table the PC sent (its block texts, header first) as the register does: a
    // replacing send ("10" with "01") becomes the whole file; an adding one ("00") changes the
    // PLUs it names and adds the others at the end. False when a block is not a PLU block.
    bool takePluSend(const std::vector<QByteArray>& blockTexts, bool replace);
    // The PLUs in the data blocks of a sent PLU table, in order; nothing when a block is not a
    // PLU block.
    static std::optional<std::vector<Plu>> plusInSend(const std::vector<QByteArray>& blockTexts);
    static std::optional<std::vector<QByteArray>> pluRecordsInSend(const std::vector<QByteArray>& blockTexts);
    static QByteArray pluRecord(const Plu& plu);
    static std::optional<Plu> pluFromRecord(QByteArrayView record);

    // Takes any table the PC sent (its block texts, header first) as the register does: a
    // replacing send becomes the whole file; an adding one changes the records whose key (the
    // first keyChars characters) it names and adds the others at the end. The file's allocation
    // entry then counts the records held. False when the blocks are not a table's.
    bool takeSend(const std::vector<QByteArray>& blockTexts, bool replace);
    // Characters at the start of a record of the table that name it, for adding sends.
    void setKeyChars(int programCode, int chars) { m_keyChars[programCode] = chars; }
    // From now on every table the PC sends to `reg` is taken, and `reg` then holds what these
    // tables hold, so a later receive gives back what was sent. `reg` must not outlive this.
    void takeSendsOf(SharpRegisterResponder& reg);
    // The records of a table held now; empty for a table the register lacks.
    std::vector<QByteArray> records(int programCode) const;

    // A table's records as hex text, all of one length; `perBlock` records a block (0: as many
    // as a block holds), for the tables the register sends fewer of.
    void setRecords(int programCode, std::vector<QByteArray> records, int perBlock = 0);

    // A setting file the register keeps as one stream of characters, not as records (the
    // function keys): served in blocks of kBlockChars characters whose heads give the byte
    // offset of their data, and taken whole from a send, wherever its blocks cut it.
    void setStream(int programCode, const QByteArray& text);
    // The stream held now; empty for a file the register lacks.
    QByteArray stream(int programCode) const;

    // The head of a setting file's data blocks where it is not the model's usual one: the
    // characters of the byte offset and of the byte count, before the last-block mark.
    struct BlockHead
    {
        int offsetChars = 4;
        int countChars = 2;
    };
    void setBlockHead(int programCode, BlockHead head) { m_heads[programCode] = head; }
    // A file the register takes and gives one part at a time, each part behind a header of its
    // own whose first-block field numbers the part: a send ("00") replaces the part it names,
    // and the file is served as every part behind its header, the last block of the last part
    // marked. The records held start with the part as two hexadecimal characters.
    void setParted(int programCode) { m_parted[programCode] = true; }
    // A file the register answers by pattern, as the 600's generation does. It holds whole
    // records: every field its allocation entry gives a width, in field order. A request ("20")
    // with a pattern gets field 0 and the fields the pattern names, its header stating only
    // their widths; one without gets every field. A send states its fields in its header: they
    // replace those fields of the record of the same key, the others kept (a new record has
    // them zero); a field whose width is not the file's refuses the send.
    void setPatterned(int programCode) { m_patterned.insert(programCode); }
    std::vector<QByteArray> patternBlocks(int programCode, const QByteArray& pattern) const;

    // One block per file: its allocation entry.
    std::vector<QByteArray> fileAllocBlocks() const;
    // The allocation header, then data blocks of whole records (the last marked); a setting
    // file (code 192 and above) carries byte offsets. Empty for a table the register lacks.
    std::vector<QByteArray> tableBlocks(int programCode) const;
    // The system parameters of a cleared register: every option at its first setting.
    static QByteArray clearedSystemParameters();
    // Gives every table to the register.
    void installInto(SharpRegisterResponder& reg) const;

protected:
    // An empty register of that arithmetic: no files, no tables.
    explicit Sharp750Tables(const Arithmetic& arithmetic);

private:
    // The file's allocation entry: as stated, or the one a held table of no stated widths has.
    File fileOf(int programCode) const;
    QByteArray allocationEntry(const File& file) const;
    std::vector<QByteArray> partedBlocks(int programCode, const File& header) const;
    // The header, then data blocks of `records`.
    std::vector<QByteArray> blocksOf(int programCode, const File& header, const std::vector<QByteArray>& records) const;
    // Where each field of the file lies in a whole record: (start, characters).
    std::vector<std::pair<int, int>> fieldSpans(int programCode) const;
    bool takePatternedSend(int programCode, const QByteArray& header, std::vector<QByteArray> sent, bool replace);

    Arithmetic m_arithmetic;
    std::map<int, File> m_files;
    std::map<int, std::vector<QByteArray>> m_records;
    std::map<int, int> m_perBlock;
    std::map<int, int> m_keyChars;
    std::map<int, BlockHead> m_heads;
    std::map<int, bool> m_parted;
    std::set<int> m_patterned;
};

} // namespace sim
