#pragma once

#include "core/model/tecr_prg.h"

// Closes a program's table when the scope is left, also through an exception: the settings and
// presets the link reads must not stay open after a read that threw.
class PrgTableCloser
{
public:
    explicit PrgTableCloser(tEcrPrg& prg) : m_prg(prg) {}
    ~PrgTableCloser() { m_prg.CloseTable(); }
    PrgTableCloser(const PrgTableCloser&) = delete;
    PrgTableCloser& operator=(const PrgTableCloser&) = delete;

private:
    tEcrPrg& m_prg;
};
