// A stand-in for the barcode-label program: it prints nothing, and writes the arguments it was
// started with, one a line, into a file named as it is with ".args" after, so that a test can see
// how the program was started.
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    std::ofstream record(std::string(argv[0]) + ".args");
    for (int i = 1; i < argc; ++i)
        record << argv[i] << '\n';
    return record ? 0 : 1;
}
