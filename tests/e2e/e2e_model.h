#pragma once

#include <QString>

#include <memory>

class tEcr;

namespace e2e {

// Registers every class and form as the program's main does, once a test executable.
void registerAsTheProgramDoes();

// The machine's model for an end-to-end run: the complete model (a ROM version, or a model without
// ROM versions) of the class KERVALE_E2E_MODEL names, by default the 750 RAC1A. Nothing, and the
// reason in `error`, when no registered family has such a model.
std::unique_ptr<tEcr> modelFromEnvironment(QString* error);

} // namespace e2e
