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

#include <algorithm>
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

// Where forEveryClass finds a class, and whether the tables of the test were written for it.
struct ClassPlace
{
    const char* model; // the model's class name, or "registered" for a class no model lists
    // The model lists a class the tables name: the tables were written for its family, and say
    // what each of its classes states, listed or not. A model that lists none of their classes
    // is of a family registered after them: its classes are judged by what each states.
    bool tabled;
};

// For a rule each class states, whether or not a model offers the class now: `check` is called
// on each program or report of every model, then on a blank of each class named in `tables`
// that no model lists (model "registered", tabled).
inline void forEveryClass(ClassLists lists, std::initializer_list<const std::set<std::string>*> tables,
                          const std::function<void(const TObject&, const ClassPlace&)>& check)
{
    const auto inTables = [&](const TObject& object) {
        const std::string name = object.ClassName().toStdString();
        return std::any_of(tables.begin(), tables.end(),
                           [&](const auto* table) { return table->contains(name); });
    };
    std::set<std::string> seen;
    for (const TClass* model : completeModels()) {
        const std::unique_ptr<tEcr> ecr = tEcr::CreateModel(*model);
        std::vector<const TObject*> classes;
        if (lists == ClassLists::ProgramsAndReports)
            for (qint32 i = 1; i <= ecr->PrgCount(); ++i)
                classes.push_back(ecr->Prg(i));
        for (qint32 i = 1; i <= ecr->RptCount(); ++i)
            classes.push_back(ecr->Rpt(i));
        const bool tabled =
            std::any_of(classes.begin(), classes.end(), [&](const TObject* c) { return inTables(*c); });
        for (const TObject* object : classes) {
            check(*object, ClassPlace{model->Name().constData(), tabled});
            seen.insert(object->ClassName().toStdString());
        }
    }
    for (const std::set<std::string>* table : tables) {
        for (const std::string& name : *table) {
            if (seen.contains(name))
                continue;
            const TClass* cls = FindStreamableClass(QByteArray::fromStdString(name));
            ASSERT_NE(cls, nullptr) << name << " is not registered";
            check(*cls->CreateBlank(), ClassPlace{"registered", true});
        }
    }
}

// The same, for a check that judges every class alike: `where` is the model's class name.
inline void forEveryClass(ClassLists lists, std::initializer_list<const std::set<std::string>*> tables,
                          const std::function<void(const TObject&, const char* where)>& check)
{
    forEveryClass(lists, tables,
                  [&](const TObject& object, const ClassPlace& place) { check(object, place.model); });
}

} // namespace modeltest
