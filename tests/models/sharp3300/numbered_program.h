#pragma once

#include "core/model/table_fields.h"
#include "models/sharp750/tecr_prg_sharp750.h"

// A table of numbered records for the framing tests, on the program base Base: the number in
// the first four characters, the rest blank. Its code, record size, whether its header carries
// field 20 and whether its record size follows the allocation are the test's.
namespace framingtest {

inline const sharp::RecordLayout& numberedLayout()
{
    static constexpr sharp::RecordField kFields[] = {sharp::bcd("Number", db::FieldKind::LongInt, 0, 4)};
    static constexpr IndexSpec kIndexes[] = {{"", "Number", true}};
    static const sharp::RecordLayout kLayout(kFields, kIndexes);
    return kLayout;
}

template <class Base> class Numbered : public Base
{
public:
    Numbered(qint32 code, qint32 recordSize, bool field20, bool sizedByAllocation = false)
        : m_spec{.code = code, .name = "Numbered", .recordSize = recordSize}, m_field20(field20),
          m_sizedByAllocation(sizedByAllocation)
    {
    }
    bool HdrIncludesField20() const override { return m_field20; }
    bool RecordSizeFollowsAllocation() const override { return m_sizedByAllocation; }
    QString GetTableName() const override { return QStringLiteral("Numbered"); }

protected:
    const sharp::ProgramSpec& Spec() const override { return m_spec; }
    const sharp::RecordLayout& Layout() const override { return numberedLayout(); }

private:
    sharp::ProgramSpec m_spec;
    bool m_field20;
    bool m_sizedByAllocation;
};

} // namespace framingtest
