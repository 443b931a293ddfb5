#pragma once

#include <QStringList>

// What a program receive kept as an empty field because the register's value was bad: one line
// each, for the session's progress text. The receive goes on (a bad value never costs a table).
//
// A receive holds a ReceiveNotes while the program decodes; the record decoders call
// NoteReceiveProblem. Scopes nest; the innermost one collects.
class ReceiveNotes
{
public:
    ReceiveNotes();
    ~ReceiveNotes();
    ReceiveNotes(const ReceiveNotes&) = delete;
    ReceiveNotes& operator=(const ReceiveNotes&) = delete;

    const QStringList& lines() const { return m_lines; }

private:
    friend void NoteReceiveProblem(const QString& text);
    QStringList m_lines;
    ReceiveNotes* m_previous;
};

// Adds a line to the receive in progress; nothing when none collects.
void NoteReceiveProblem(const QString& text);
