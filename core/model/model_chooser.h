#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class tEcr;

// The selection dialogs of the register model. tEcr decides what is offered and what a choice
// means (cloning the chosen program, drilling down a model level); the dialogs only show lists
// and report what the user picked. Keeping them behind this interface leaves core/model free of
// widgets and lets tests answer the dialogs from a script.
//
// The forms layer installs its implementation at start-up with setModelChooser(); until then
// (and whenever the installed one is removed) every call is answered as a Cancel.
class ModelChooser
{
public:
    // The level of the model chooser, which also picks its caption: "Select " + "Manufacturer",
    // "Model" or "ROM Version".
    enum class Level { Manufacturer = 0, Model = 1, RomVersion = 2 };

    // Which programs a program selector lists, and (for a multiple choice) its caption:
    // "Programs To Send", "Programs To Save", "Programs To Maintain".
    enum class ProgramList { ToSend = 0, ToSave = 1, ToMaintain = 2 };

    virtual ~ModelChooser();

    // The model chooser: one item per sub-model, in the order given (the dialog shows them
    // sorted and selects the last one). Answers the index into `items` of the item clicked, or
    // none when the dialog was closed without a choice.
    virtual std::optional<int> chooseModel(Level level, const QStringList& items) = 0;

    // The program selector for one program ("Program Selector", no Accept button): the name
    // clicked, or none after Cancel.
    virtual std::optional<QString> chooseProgram(ProgramList list, const QStringList& names) = 0;

    // The program selector for several programs: the names selected when Accept was pressed
    // (possibly none), or no list at all after Cancel.
    virtual std::optional<QStringList> choosePrograms(ProgramList list, const QStringList& names) = 0;

    // The report selector ("Report Selection"): the name clicked, or none after Cancel.
    virtual std::optional<QString> chooseReport(const QStringList& names) = 0;

    // The same two selectors asked while a session runs (the offer of another program or
    // report): the dialog is opened and the call returns at once, so the session and every other
    // one go on; `done` gets the name clicked, or none after Cancel, once the user has answered.
    // It may be called before the call returns (a chooser that answers at once).
    using Answer = std::function<void(std::optional<QString>)>;
    virtual void offerProgram(ProgramList list, const QStringList& names, Answer done) = 0;
    virtual void offerReport(const QStringList& names, Answer done) = 0;

    // The program-ID form ("Edit Ecr - Program ID's") on the programs of `ecr`, modal. It
    // reads PrgName, GetPrgId, LastSnt, LastSvd and stores through SetPrgId itself.
    // `defaultId` is the machine's program set.
    virtual void editProgramIds(tEcr& ecr, const QString& defaultId) = 0;
};

// The implementation in use; a cancelling one when none is installed.
ModelChooser& modelChooser();
// Installs `chooser` (not owned; it must outlive its installation); nullptr restores the
// cancelling default. Answers the one installed before, so a test can put it back.
ModelChooser* setModelChooser(ModelChooser* chooser);
