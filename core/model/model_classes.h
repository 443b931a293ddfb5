#pragma once

#include "core/storage/tobject.h"

class TObjectReader;
class TObjectWriter;
class tEcr;
class tEcrPrg;
class tEcrRpt;

// The stored form of the model classes. A machine's model object is stored inside the machine's
// stream; the same streams make every copy of a program or report.
//
//   model:   the program list, then the report list, each a nested array object.
//   program: program set (string, "Default" for an empty one); LastMod, LastSvd, LastSnt
//            (floats, days since 30 Dec 1899, 0 = never); the ten 64-bit options (floats, exact);
//            the ten integer options (integers).
//   report:  LastRead (float); the ten 64-bit options (floats); the ten integer options.
//
// Reading a model merges it with its class as the program now builds it: a list of another
// length than the class's is replaced by the class's (programs keep their program sets by class
// name); a class whose own lists are empty (a model with ROM versions) reads with no program list.
void WriteEcr(const tEcr& ecr, TObjectWriter& writer);
void ReadEcr(tEcr& ecr, TObjectReader& reader);
void WriteEcrPrg(const tEcrPrg& prg, TObjectWriter& writer);
void ReadEcrPrg(tEcrPrg& prg, TObjectReader& reader);
void WriteEcrRpt(const tEcrRpt& rpt, TObjectWriter& writer);
void ReadEcrRpt(tEcrRpt& rpt, TObjectReader& reader);

// Registers the base classes' stream layouts and the compare functions "ComparePrgs" and
// "CompareRpts" (and the storage classes they need). Later calls do nothing.
void registerModelClasses();

// Every model, program and report class of the families registers the base layout for itself
// (the stream finds a reader by the exact class name). Each raises EDuplicateRegisteredClass
// when the class is registered already.
void registerEcrClass(const TClass& cls);
void registerEcrPrgClass(const TClass& cls);
void registerEcrRptClass(const TClass& cls);
template <class T> void registerEcrClass() { registerEcrClass(T::StaticClass()); }
template <class T> void registerEcrPrgClass() { registerEcrPrgClass(T::StaticClass()); }
template <class T> void registerEcrRptClass() { registerEcrRptClass(T::StaticClass()); }
