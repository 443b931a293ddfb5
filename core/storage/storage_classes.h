#pragma once

// Registers the stream layouts of the containers, the string combo and the buckets, and the
// library's compare functions. Start-up calls it before any stream is read; later calls do
// nothing.
void registerStorageClasses();
