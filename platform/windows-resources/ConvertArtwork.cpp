// Converts our XPM artwork for a Windows program's resources, at build time:
//   convert_artwork bmp PICTURE.xpm OUTPUT.bmp
//   convert_artwork ico OUTPUT.ico PICTURE.xpm...   (one icon, a size per picture)
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "WindowsImages.h"
#include "XpmImage.h"

namespace {

// A file that cannot be opened or written. Like the reader's and encoders' errors it derives from
// std::exception, so the one handler in main prints them all.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

artwork::Image ReadPicture(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ToolError(path + ": cannot open: " + std::strerror(errno));
    std::ostringstream text;
    // An empty file leaves the text empty, which ReadXpm then refuses for lack of a values line.
    text << in.rdbuf();
    return artwork::ReadXpm(text.str(), path);
}

void Write(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below also sees a write that fails only
    // at this point.
    out.close();
    if (!out)
        throw ToolError(path + ": cannot write: " + std::strerror(errno));
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool bmp = args.size() == 3 && args[0] == "bmp";
    const bool ico = args.size() >= 3 && args[0] == "ico";
    if (!bmp && !ico) {
        std::cerr << "usage: convert_artwork bmp PICTURE.xpm OUTPUT.bmp\n"
                     "       convert_artwork ico OUTPUT.ico PICTURE.xpm...\n";
        return 2;
    }
    try {
        if (bmp) {
            Write(args[2], artwork::EncodeBmp(ReadPicture(args[1])));
        } else {
            std::vector<artwork::Image> pictures;
            // Every picture is read and encoded before Write truncates the output, so a bad
            // picture leaves an existing icon file as it was.
            for (std::size_t k = 2; k < args.size(); ++k)
                pictures.push_back(ReadPicture(args[k]));
            Write(args[1], artwork::EncodeIco(pictures));
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
