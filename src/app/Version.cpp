/*
 * Joins the program name, version and, if there is one, the commit into one line.
 */
#include "app/Version.h"

#include "OakVersion.h"

namespace Version {

std::string Line(const std::string& program) {
    std::string line = program + " " + OAK_VERSION;
    if (*OAK_COMMIT) line += std::string(" (commit ") + OAK_COMMIT + ")";
    return line;
}

}  // namespace Version
