// The document open on arbitrary files: the input is the whole file.
//
// What must hold: a file of 7584 bytes or more opens, its first 7584 bytes become the data set byte
// for byte and the rest is ignored; a shorter file is refused and changes neither the data set nor
// the document's state; what was opened goes into the module images and back unchanged; and saving
// it writes a file that opens to the same bytes.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/axis_data_set.h"
#include "data/document_file.h"
#include "data/module_images.h"
#include "fuzz_support.h"

namespace axiora::fuzz {
namespace {

namespace fs = std::filesystem;

// One folder per fuzzing process, removed when it ends.
const fs::path& workFolder() {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("axiora-document-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(workFolder(), ec);
        });
        return made;
    }();
    return folder;
}

// Every byte differs from its neighbours, so a partial copy shows.
AxisDataSet patterned() {
    AxisDataSet data{};
    std::uint8_t value = 0x47;
    for (std::uint8_t& b : dataSetBytes(data)) {
        value = static_cast<std::uint8_t>(value * 5 + 17);
        b = value;
    }
    return data;
}

bool sameBytes(const AxisDataSet& a, const AxisDataSet& b) {
    const auto x = dataSetBytes(a);
    const auto y = dataSetBytes(b);
    return std::equal(x.begin(), x.end(), y.begin());
}

void checkImagesRoundTrip(const AxisDataSet& data) {
    AxisDataSet copy = data;
    for (const Axis axis : {Axis::X, Axis::Y}) {
        unpackParameters(packParameters(data.params(axis)), copy.params(axis));
        unpackPositionTable(packPositionTable(data.steps(axis)), copy.steps(axis));
    }
    unpackSpeedTable(packSpeedTable(data.speeds), copy.speeds);
    AXIORA_FUZZ_CHECK(sameBytes(copy, data));
}

}  // namespace
}  // namespace axiora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace axiora;
    using namespace axiora::fuzz;
    const fs::path file = workFolder() / "opened.pls";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        AXIORA_FUZZ_CHECK(out.good());
    }

    const AxisDataSet before = patterned();
    AxisDataSet loaded = before;
    DocumentState state;
    const FileResult result = openDocumentFile(state, loaded, file);
    if (size < kDataSetSize) {
        AXIORA_FUZZ_CHECK(result == FileResult::TooShort);
        AXIORA_FUZZ_CHECK(sameBytes(loaded, before));
        AXIORA_FUZZ_CHECK(!state.hasDocumentFile && state.title.empty() && state.documentFile.empty());
        AXIORA_FUZZ_CHECK(printFileNameText(state) == "No title");
        return 0;
    }
    AXIORA_FUZZ_CHECK(result == FileResult::Done);
    const auto bytes = dataSetBytes(loaded);
    AXIORA_FUZZ_CHECK(std::equal(bytes.begin(), bytes.end(), data));
    AXIORA_FUZZ_CHECK(state.hasDocumentFile && state.documentFile == fs::absolute(file));
    AXIORA_FUZZ_CHECK(printFileNameText(state) == "opened.pls");

    checkImagesRoundTrip(loaded);

    const fs::path saved = workFolder() / "saved.pls";
    AXIORA_FUZZ_CHECK(saveDataSet(saved, loaded) == FileResult::Done);
    AXIORA_FUZZ_CHECK(fs::file_size(saved) == kDataSetSize);
    AxisDataSet reopened = before;
    AXIORA_FUZZ_CHECK(loadDataSet(saved, reopened) == FileResult::Done);
    AXIORA_FUZZ_CHECK(sameBytes(reopened, loaded));
    return 0;
}
