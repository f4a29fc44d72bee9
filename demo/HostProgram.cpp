// upgrade IN OUT: the example as a program, which the README builds and the tests run. Its host is the bundled
// kernel's, with the module's messages on stderr; a real host's kernel library gives its own.
#include <VdKernelHost.h>

#include <QString>

#include <cstdio>

bool Upgrade(const unsigned short* from, const unsigned short* to);

namespace {

class Host : public CVdKernelHost {
public:
    void PrintMessage(const CVdString& text, int /*flags*/) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text.toQString().trimmed()));
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: upgrade IN OUT  saves a drawing of any version as version 14\n", stderr);
        return 2;
    }
    Host host; // While it lives, the module's calls reach it through the kernel library.
    const QString from = QString::fromLocal8Bit(argv[1]);
    const QString to = QString::fromLocal8Bit(argv[2]);
    if (!Upgrade(from.utf16(), to.utf16())) return 1;
    std::printf("%s: written in version 14\n", argv[2]);
    return 0;
}
