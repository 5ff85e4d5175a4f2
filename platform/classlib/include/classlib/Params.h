// The program's command line, as programs written against the class library read
// it: ParamStr(0) is the program, ParamStr(1) to ParamStr(ParamCount()) are its
// arguments in the order given.
//   Windows: from the system's command line (GetCommandLineW), split as the C
//            runtime splits it and converted to UTF-8, the program's code page.
//   Linux:   the bytes main() was given, less the toolkit's own options (-style,
//            -platform and the like), which the toolkit takes out when it starts
//            (TApplication::Initialize).
#pragma once

#include <string>

int ParamCount();
// The argument at `index`; empty outside 0 to ParamCount().
std::string ParamStr(int index);
