#pragma once
#include <string>

namespace eng {

/// How long a RIFF/WAVE file plays once, in milliseconds, from its header ("fmt " byte rate and
/// "data" size); -1 when the file cannot be read or is not such a file.
double wavLengthMs(const std::string& path);

}  // namespace eng
