#include "app/base/same_file.h"

#include "app/base/app_error.h"

#include <sys/stat.h>

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first, second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           S_ISREG(first.st_mode) && S_ISREG(second.st_mode) && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

void RefuseOutputOverInput(const std::string& output, const std::string& input) {
    if (IsSameFile(output, input))
        throw AppError(output, "the output is the same file as the input " + input);
}
