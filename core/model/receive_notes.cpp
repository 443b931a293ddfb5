/*
 * Links live scopes into a stack through one static pointer, so they must be destroyed in reverse
 * order of construction.
 */
#include "core/model/receive_notes.h"

namespace {

ReceiveNotes*& current()
{
    static ReceiveNotes* notes = nullptr;
    return notes;
}

} // namespace

ReceiveNotes::ReceiveNotes() : m_previous(current())
{
    current() = this;
}

ReceiveNotes::~ReceiveNotes()
{
    current() = m_previous;
}

void NoteReceiveProblem(const QString& text)
{
    if (ReceiveNotes* notes = current())
        notes->m_lines.append(text);
}
