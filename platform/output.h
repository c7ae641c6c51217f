// The one writer of every output file of every program: whole or not at all, and never
// replacing what is not a plain file.
//
// A path that does not exist yet, or names a regular file, is written beside its real
// location (symbolic links followed, so that a link stays a link and its target gets the
// bytes) and renamed into place. A pipe, a terminal or a device (/dev/null, /dev/stdout) is
// written as it is. A directory, or a place that cannot be written, is an error, and
// nothing is touched.
#pragma once

#include <string>
#include <vector>

struct Output {
    std::string path;
    std::string bytes;
};

// Writes every output of the set, all or nothing: every file is written under a temporary
// name first, the pipes and devices next, and the files renamed last; when any of that
// fails, no temporary file stays and none of the new files either. A regular file already
// renamed over cannot be taken back: the sets that must be whole (F12's, --save's) only
// create new names. Returns 0, or the errno of the failure with the path in *failed.
int output_write(const std::vector<Output>& set, std::string* failed);

// One output alone.
int output_write(const std::string& path, const std::string& bytes);

// Whether `path` can take an output, asked before a long run makes one: 0, or the errno
// (EISDIR for a directory). A file is tried by creating and removing a temporary one
// beside it; a pipe is never opened, so that its reader sees only the real output.
int output_check(const std::string& path);

// Whether a new file can be created in the folder that `path` names a file of (the stem
// of a set of results): 0, or the errno.
int output_check_folder(const std::string& path);

// Whether anything has the name: a file, a folder, a device, or a symbolic link, even one
// to nothing (writing through it would create its target).
bool output_taken(const std::string& path);

// A name for a new output that replaces nothing: `path` itself when nothing has that name
// or it names a pipe, terminal or device (written as it is); otherwise the first free of
// STEM-2EXT, STEM-3EXT, ... up to 1000, STEM being path less a trailing `ext`. False when
// none is free.
bool output_free_name(const std::string& path, const std::string& ext, std::string* name);

// The command-line tools' one line: "cannot write 'PATH': REASON".
std::string output_error(const std::string& path, int err);
