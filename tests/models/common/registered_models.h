#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/storage/tobject.h"
#include "models/families.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The families registerSharpFamilies registers and the models each offers, for the tests of what
// every family does: a family registered later is tried too, without a test naming it.
namespace modeltest {

// A family of the Sharp model list, and every model a machine of it can be set up as (each ROM
// version of a family that has them).
struct RegisteredFamily
{
    std::string name; // "Sharp" and the family's model name: "Sharp750"
    std::vector<const TClass*> models;
};

inline void PrintTo(const RegisteredFamily& family, std::ostream* os)
{
    *os << family.name;
}

// The Sharp families, in the order the model list offers them.
inline std::vector<RegisteredFamily> registeredFamilies()
{
    registerSharpFamilies();
    std::vector<RegisteredFamily> families;
    for (const TClass* family : tEcrSharp().GetSubModels()) {
        RegisteredFamily entry{"Sharp" + tEcr::CreateModel(*family)->ModelName().toStdString(), {}};
        const std::function<void(const TClass&)> walk = [&](const TClass& cls) {
            const std::unique_ptr<tEcr> model = tEcr::CreateModel(cls);
            if (!model->SubModelLevel().has_value()) {
                entry.models.push_back(&cls);
                return;
            }
            for (const TClass* sub : model->GetSubModels())
                if (sub != &cls)
                    walk(*sub);
        };
        walk(*family);
        families.push_back(std::move(entry));
    }
    return families;
}

// Every model a machine can be set up as: the Sharp models, each ROM version of those that have
// them.
inline std::vector<const TClass*> completeModels()
{
    std::vector<const TClass*> complete;
    for (const RegisteredFamily& family : registeredFamilies())
        complete.insert(complete.end(), family.models.begin(), family.models.end());
    return complete;
}

} // namespace modeltest
