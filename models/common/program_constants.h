#pragma once

#include <QtGlobal>

namespace sharp {

// The constants of one programming table, as its class states them.
struct ProgramSpec
{
    qint32 code = 0;
    const char* name = "Undefined";
    const char* rje = "";
    qint32 recordSize = 0; // characters of hex text
    qint32 perBlock = 0;   // records per block; 0: the model's BlkMaxBytes div the record size
    quint8 caps = 7;       // tEcrPrgCapSet bits
    const char* form = "";
    const char* detail = "";
    const char* listing = "";
    bool pluFile = false; // the grid's export and import ask how (tEcrPrg::AsksPluFileOptions)
};

// The spec of a table whose grid exports and imports it as a PLU file.
constexpr ProgramSpec asPluFile(ProgramSpec spec)
{
    spec.pluFile = true;
    return spec;
}

inline constexpr const char* kGridForm = "TFrmEcrPrgMntGrd";

// Where the records of a send data block start: behind its byte offset, count and last-block mark.
inline constexpr int kSendRecordStart = 8;

} // namespace sharp
