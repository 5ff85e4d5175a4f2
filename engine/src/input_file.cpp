/*
 * Opens, measures and parses one input, each member's initializer using members declared before
 * it.
 */
#include "input_file.h"

#include "support/regular_file.h"

namespace splicor {

InputFile::InputFile(const char* path, support::AcceptedForms accepted)
    : fd_(support::openRegularFile(path, status_)), source_(path, fd_.get(), status_.size), wave_(source_, accepted)
{
}

} // namespace splicor
