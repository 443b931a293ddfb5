#pragma once

#include <QByteArray>

#include <vector>

namespace sim {

class SharpRegisterResponder;
class Sharp750Tables;

// The function-key file of a 3300 or 3301 as the register keeps it: one stream of the keys'
// records (3054 characters on a 3300, 3150 on a 3301), served as the allocation header and
// four data blocks of up to 990 characters, each behind a head of its byte offset (4 hex
// digits), its byte count (4) and the last-block mark. A file the PC sends is kept as it was
// sent, blocks and all, and served again as such.
class Sharp3300FuncKeyFile
{
public:
    static constexpr int kCode = 216;
    static constexpr int kChars3300 = 3054;
    static constexpr int kChars3301 = 3150;
    static constexpr int kDataChars = 990;

    Sharp3300FuncKeyFile() = default;
    explicit Sharp3300FuncKeyFile(const QByteArray& file);
    // A file the register serves padded with "0" to `servedChars`: a 770 delivers its 3150
    // characters as four full blocks of 990.
    Sharp3300FuncKeyFile(const QByteArray& file, int servedChars);

    // The header block and the data blocks held now; empty before a file is held.
    const std::vector<QByteArray>& blocks() const { return m_blocks; }
    // The record characters of the data blocks held now, in order.
    QByteArray file() const;

    // A file whose every key's record is its number in hex, repeated: on a 3300 key 49 is
    // "31" thirteen times. `lengths` gives the characters of keys 1, 2, ...
    static QByteArray numbered(const std::vector<int>& lengths);
    static std::vector<int> lengths3300();
    static std::vector<int> lengths3301();
    static std::vector<int> lengths770();

    // Serves the file held now.
    void installInto(SharpRegisterResponder& reg) const;
    // From now on a function-key file the PC sends to `reg` is kept as sent and served again;
    // any other table goes to `tables` (its takeSend). Neither may be outlived by `reg`.
    void takeSendsOf(SharpRegisterResponder& reg, Sharp750Tables& tables);

private:
    std::vector<QByteArray> m_blocks;
};

} // namespace sim
