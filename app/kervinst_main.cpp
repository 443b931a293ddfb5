/*
 * Turns the command line into one of four runs: packing a release folder, uninstalling, installing
 * without a window, or showing the wizard. The arguments are read twice: wantsWindow scans them
 * raw, because the kind of application object depends on the answer, and QCommandLineParser then
 * needs that object to exist. Packing and uninstalling return early, while both ways of installing
 * fill the same InstallOptions and end in installer::runInstall. Results go to stdout and problems
 * to stderr, or to message boxes once the wizard is up.
 */
#include "installer/data_divide.h"
#include "installer/install_plan.h"
#include "installer/install_run.h"
#include "installer/install_wizard.h"
#include "installer/post_install.h"
#include "platform/base/paths.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <memory>

namespace {

// Answers the exit code as well as printing, so that a caller can end main with one return
// statement.
int fail(const QString& text)
{
    QTextStream(stderr) << "kervinst: " << text << Qt::endl;
    return 1;
}

// Compares whole arguments, so "kervinst --from x" answers true and "kervinst --from x
// --unattended" answers false. A new option that is to run without a display has to be listed here
// too, or main builds a QApplication for it.
bool wantsWindow(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--unattended" || argument == "--uninstall" || argument == "--pack" || argument == "--help"
            || argument == "-h")
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Only the wizard needs a display; the unattended commands run anywhere.
    std::unique_ptr<QCoreApplication> app;
    if (wantsWindow(argc, argv))
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kervinst"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Installs Kervale. It never starts Kervale."));
    parser.addHelpOption();
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("The build or release folder to install from."),
                                  QStringLiteral("folder"));
    const QCommandLineOption prefix(
        QStringLiteral("prefix"),
        QStringLiteral("Where to install (default: the prefix this kervinst is installed "
                       "in, else ~/.local, /usr/local as root)."),
        QStringLiteral("folder"));
    const QCommandLineOption dataRoot(QStringLiteral("data-root"),
                                      QStringLiteral("The folder that holds the data folders."), QStringLiteral("folder"));
    const QCommandLineOption labelProgram(QStringLiteral("label-program"),
                                          QStringLiteral("The barcode-label program the PLU grids start."),
                                          QStringLiteral("file"));
    const QCommandLineOption unattended(QStringLiteral("unattended"), QStringLiteral("Install without the wizard."));
    const QCommandLineOption remove(QStringLiteral("uninstall"),
                                    QStringLiteral("Remove what the install into --prefix wrote."));
    const QCommandLineOption packOption(QStringLiteral("pack"),
                                        QStringLiteral("Make a release folder: --pack <build folder> <release folder>."));
    parser.addOptions({from, prefix, dataRoot, labelProgram, unattended, remove, packOption});
    // For --help and for options it does not know, process() prints its text and ends the program
    // itself, so the code below meets only known options.
    parser.process(*app);

    try {
        if (parser.isSet(packOption)) {
            // The option itself takes no value: in "--pack build release" both folders are
            // positional, build at 0 and release at 1.
            if (parser.positionalArguments().size() != 2)
                return fail(QStringLiteral("--pack needs a build folder and a release folder"));
            installer::pack(parser.positionalArguments().at(0), parser.positionalArguments().at(1));
            return 0;
        }
        if (parser.isSet(remove)) {
            // Without --prefix the folder is worked out from where this program lies, by the same
            // call the install uses for its default, so the installed program finds its own
            // prefix.
            const QString where = parser.isSet(prefix)
                                      ? parser.value(prefix)
                                      : installer::defaultPrefix(QCoreApplication::applicationDirPath());
            const installer::UninstallReport report = installer::uninstall(where);
            QTextStream out(stdout);
            for (const QString& path : report.removed)
                out << "removed " << path << Qt::endl;
            for (const QString& folder : report.kept)
                out << "kept the data folder " << folder << " (remove it yourself once its data are no longer needed)"
                    << Qt::endl;
            return 0;
        }
    } catch (const installer::InstallError& e) {
        return fail(e.text());
    }

    installer::InstallOptions options;
    // A default steps in only when the option is absent; an option given with an empty value
    // counts as set and stays empty.
    options.from = parser.isSet(from) ? parser.value(from)
                                      : installer::defaultSourceFolder(QCoreApplication::applicationDirPath());
    options.prefix = parser.isSet(prefix) ? parser.value(prefix)
                                          : installer::defaultPrefix(QCoreApplication::applicationDirPath());
    options.dataRoot = parser.isSet(dataRoot) ? parser.value(dataRoot) : installer::defaultDataRoot();
    options.labelProgram = parser.value(labelProgram);

    if (parser.isSet(unattended)) {
        // The outcome carries failure as data. Warnings are printed but do not touch the exit
        // code, which follows succeeded alone.
        const installer::InstallOutcome outcome = installer::runInstall(options);
        QTextStream out(stdout);
        for (const QString& line : outcome.lines)
            out << line << Qt::endl;
        for (const QString& warning : outcome.warnings)
            QTextStream(stderr) << "kervinst: " << warning << Qt::endl;
        if (!outcome.failure.isEmpty())
            QTextStream(stderr) << "kervinst: " << outcome.failure << Qt::endl;
        return outcome.succeeded ? 0 : 1;
    }

    const QString aliasesFile = QDir(base::Paths::defaultConfigFolder()).filePath(QStringLiteral("aliases.ini"));
    // Turns an InstallError into its text, and success into an empty string, because an exception
    // must not travel out through Qt's event loop.
    const auto divide = [aliasesFile] {
        try {
            installer::DivideOlderData(aliasesFile);
        } catch (const installer::InstallError& e) {
            return e.text();
        }
        return QString();
    };
    // The wizard starts from the options of the command line and hands back the chosen ones. Both
    // lambdas hold the path by value, and the install lambda passes its report lines out through
    // the reference.
    installer::TfrmOrvaneInstall wizard(
        options, divide, [](const installer::InstallOptions& chosen, QStringList& lines) {
            const installer::InstallOutcome outcome = installer::runInstall(chosen);
            lines = outcome.lines;
            for (const QString& warning : outcome.warnings)
                ui::prompter().warning(warning);
            return outcome.succeeded;
        },
        nullptr, [aliasesFile] { return installer::HasOlderDataAlias(aliasesFile); });
    // The wizard lives on main's stack, so it stays valid until the event loop below returns.
    wizard.show();
    return QApplication::exec();
}
