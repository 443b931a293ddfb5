#pragma once

#include <QByteArray>

#include <utility>

namespace db {
class Table;
}

namespace sharp {

// A report class layer whose records one shared decoder reads: a `Decoder` made from the
// family's declaration (`Decoder::Spec`), fed each record of the class's record size, on the
// family's report base (`Base`, constructed from the arguments that follow the declaration,
// numbering a poll's records with its RecordNumber). A decoder whose quantities follow
// "Fractional Quantity" says so (`Decoder::kScalesQuantities`), and the report with it.
// It is no class of the object stream: a class on it names its family base as its parent in
// KV_OBJECT.
template <class Base, class Decoder> class DecodedReport : public Base
{
public:
    bool ScalesQuantities() const override
    {
        if constexpr (requires { Decoder::kScalesQuantities; })
            return Decoder::kScalesQuantities;
        else
            return Base::ScalesQuantities();
    }
    void BufToRec(db::Table& Table, const QByteArray& Buf, int& Pos, int RecIndex) override
    {
        const int chars = this->GetPrgRecSize();
        Base::checkSpan(Buf, Pos, chars);
        m_decoder.decode(*this, Table, Buf, Pos, this->RecordNumber(RecIndex));
        Pos += chars;
    }

protected:
    template <class... BaseArgs>
    explicit DecodedReport(const typename Decoder::Spec& spec, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...), m_decoder(spec)
    {
    }

private:
    Decoder m_decoder;
};

} // namespace sharp
