/*
 * Sends each formatted line to the stream and flushes it.
 */
#include "serial/trace_writer.h"

namespace axiora {

void TraceWriter::addLine(const LogLine& line) {
    out_ << formatLogLine(line) << '\n' << std::flush;
}

}  // namespace axiora
