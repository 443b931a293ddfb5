#include "core/model/model_chooser.h"

namespace {

// Until the forms layer installs the real dialogs every question is answered as a Cancel, so
// code that runs without them (tools, tests that do not care) never blocks.
class CancellingChooser final : public ModelChooser
{
public:
    std::optional<int> chooseModel(Level, const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseProgram(ProgramList, const QStringList&) override { return std::nullopt; }
    std::optional<QStringList> choosePrograms(ProgramList, const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseReport(const QStringList&) override { return std::nullopt; }
    void offerProgram(ProgramList, const QStringList&, Answer done) override { done(std::nullopt); }
    void offerReport(const QStringList&, Answer done) override { done(std::nullopt); }
    void editProgramIds(tEcr&, const QString&) override {}
};

CancellingChooser& cancellingChooser()
{
    static CancellingChooser chooser;
    return chooser;
}

ModelChooser*& installed()
{
    static ModelChooser* chooser = nullptr;
    return chooser;
}

} // namespace

ModelChooser::~ModelChooser() = default;

ModelChooser& modelChooser()
{
    ModelChooser* chooser = installed();
    return chooser != nullptr ? *chooser : cancellingChooser();
}

ModelChooser* setModelChooser(ModelChooser* chooser)
{
    ModelChooser* previous = installed();
    installed() = chooser;
    return previous;
}
