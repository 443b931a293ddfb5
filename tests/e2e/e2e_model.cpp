/*
 * Registers the classes an end-to-end run needs and creates the register model it works with. Full
 * registration runs once per process, guarded by a static flag. Choosing a model needs the
 * families alone, so that function registers them itself and can be called first.
 */
#include "tests/e2e/e2e_model.h"

#include "core/model/tecr.h"
#include "core/storage/stream_registry.h"
#include "models/families.h"
#include "models/sharp750/tecr_sharp750.h"
#include "shell/startup.h"

namespace e2e {

void registerAsTheProgramDoes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    shell::registerClasses();
    registerSharpFamilies();
    shell::installForms();
}

std::unique_ptr<tEcr> modelFromEnvironment(QString* error)
{
    // A register on a device may be of any family the program knows, not only the 750 the
    // simulated runs use.
    registerSharpFamilies();
    QString name = qEnvironmentVariable("KERVALE_E2E_MODEL");
    // An unset variable and an empty one both select the default.
    if (name.isEmpty())
        name = QString::fromLatin1(tEcrSharp750RAC1A::StaticClass().Name());
    const TClass* cls = FindStreamableClass(name.toLatin1());
    if (cls == nullptr || !cls->InheritsFrom(tEcr::StaticClass())) {
        *error = QStringLiteral("KERVALE_E2E_MODEL: no register model %1").arg(name);
        return nullptr;
    }
    std::unique_ptr<tEcr> model = tEcr::CreateModel(*cls);
    // A submodel level means that a choice below this class is still open, so the model is refused
    // as incomplete.
    if (model->SubModelLevel().has_value()) {
        *error =
            QStringLiteral("KERVALE_E2E_MODEL: %1 is chosen further (a ROM version is needed)").arg(name);
        return nullptr;
    }
    return model;
}

} // namespace e2e
