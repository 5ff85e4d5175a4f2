/*
 * EAbort ends a handler quietly: TApplication::HandleEvent catches it and shows nothing.
 */
#include "classlib/Exceptions.h"

EListError::EListError(int index) : Exception("List index out of bounds (" + std::to_string(index) + ")")
{
}

void Abort()
{
    throw EAbort();
}
