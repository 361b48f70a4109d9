#ifndef CLASSES_SHELLEXIT_H
#define CLASSES_SHELLEXIT_H

// The one order in which the shell ends, whatever ends it: native clean-up
// only, no script runs and no file is written. The scene tree (grids and GL
// objects with it) and the autorelease pools are drained while the director
// still lives, the HTTP workers and the socket's connection thread are
// stopped and joined, sound is stopped; only then do the process's shared
// objects go. Runs once; later calls do nothing.
void endShell();

#endif
