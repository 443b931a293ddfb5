#pragma once

#include "core/model/sharp/tecr_sharp.h"
#include "core/model/tecr.h"
#include "core/model/tecr_prg.h"
#include "core/model/tecr_rpt.h"
#include "core/storage/stream_registry.h"
#include "core/storage/tobject.h"
#include "models/families.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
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

// Which of a model's lists forEveryClass walks.
enum class ClassLists { Reports, ProgramsAndReports };

// For a rule each class states, whether or not a model offers the class now: `check` is called
// on each program or report of every model, `where` the model's class name, then on a blank of
// each class named in `unlisted` that no model lists, `where` "registered".
inline void forEveryClass(ClassLists lists, std::initializer_list<const std::set<std::string>*> unlisted,
                          const std::function<void(const TObject&, const char* where)>& check)
{
    std::set<std::string> seen;
    const auto listed = [&](const TObject& object, const TClass& model) {
        check(object, model.Name().constData());
        seen.insert(object.ClassName().toStdString());
    };
    for (const TClass* model : completeModels()) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*model);
        if (lists == ClassLists::ProgramsAndReports)
            for (qint32 i = 1; i <= ecr->PrgCount(); ++i)
                listed(*ecr->Prg(i), *model);
        for (qint32 i = 1; i <= ecr->RptCount(); ++i)
            listed(*ecr->Rpt(i), *model);
    }
    for (const std::set<std::string>* table : unlisted) {
        for (const std::string& name : *table) {
            if (seen.contains(name))
                continue;
            const TClass* cls = FindStreamableClass(QByteArray::fromStdString(name));
            ASSERT_NE(cls, nullptr) << name << " is not registered";
            check(*cls->CreateBlank(), "registered");
        }
    }
}

} // namespace modeltest
