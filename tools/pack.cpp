// zorvat-tool unpack and pack: "CPx5" packed files, and the info probe that describes one by
// its unpacked content.
#include <cstdio>

#include "graphics/packed_file.h"
#include "tools/command.h"
#include "tools/file_kind.h"

namespace tool {

namespace {

// Converts files to and from the CPx5 format and describes packed files for the info command. Both
// commands read the whole input, convert it in memory and write the output last, so a failed
// conversion leaves the output untouched. The static objects at the end register the commands and
// the probe before main.
int usage(bool help, const char* text) {
  std::fputs(text, help ? stdout : stderr);
  return help ? 0 : 2;
}

int runUnpack(const std::vector<std::string>& argv) {
  Args args(argv, {});
  if (args.wantsHelp() || args.positional().size() != 2)
    return usage(args.wantsHelp(),
                 "usage: zorvat-tool unpack IN OUT\nUnpacks the packed (CPx5) file IN into OUT.\n");
  const std::string& in = args.positional()[0];
  std::vector<uint8_t> bytes, out;
  std::string error;
  // An input without the packed kind is refused here, with the message from expectKind, before any
  // unpacking.
  if (!readWholeFile(in, bytes, error) || !expectKind(in, bytes, Kind::Packed, error)) return fail(error);
  graphics::UnpackResult r = graphics::unpackToVector(bytes.data(), bytes.size(), out);
  if (r != graphics::UnpackResult::Done) return fail(in + ": " + graphics::describeUnpackResult(r));
  if (!writeWholeFile(args.positional()[1], out, error)) return fail(error);
  return 0;
}

int runPack(const std::vector<std::string>& argv) {
  Args args(argv, {});
  if (args.wantsHelp() || args.positional().size() != 2)
    return usage(args.wantsHelp(),
                 "usage: zorvat-tool pack IN OUT\nPacks IN into the CPx5 format that every loader of the engine\n"
                 "unpacks on the way, and writes it to OUT.\n");
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readWholeFile(args.positional()[0], bytes, error)) return fail(error);
  std::vector<uint8_t> packed = graphics::packBytes(bytes.data(), bytes.size());
  if (!writeWholeFile(args.positional()[1], packed, error)) return fail(error);
  // An empty input is not refused here; the sizes go to stderr, apart from the data.
  std::fprintf(stderr, "%zu bytes packed into %zu\n", bytes.size(), packed.size());
  return 0;
}

// The tag alone decides whether the file is claimed. The length is printed before unpacking is
// tried, so it appears even for a damaged file.
bool probePacked(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  if (!graphics::hasPackedTag(bytes.data(), bytes.size())) return false;
  text = "packed file (CPx5): " + std::to_string(bytes.size()) + " bytes, unpacked length " +
         std::to_string(graphics::packedLength(bytes.data(), bytes.size())) + "\n";
  std::vector<uint8_t> out;
  graphics::UnpackResult r = graphics::unpackToVector(bytes.data(), bytes.size(), out);
  if (r != graphics::UnpackResult::Done) {
    text += std::string("cannot unpack: ") + graphics::describeUnpackResult(r) + "\n";
    // Still true, because the file is recognised although its content cannot be shown.
    return true;
  }
  std::string inner;
  text += "unpacked content: ";
  // Runs all probes again on the unpacked bytes, this one included, so a packed file within a
  // packed file is described layer by layer.
  text += describeFile(path, out, inner) ? inner : "data of an unknown format\n";
  return true;
}

Register unpackReg{"unpack", "unpack a CPx5 packed file", runUnpack};
Register packReg{"pack", "pack a file into the CPx5 format", runPack};
// With order 10 this is asked before the HNM probe, which has 40.
RegisterInfo packedProbe{10, probePacked};

}  // namespace

}  // namespace tool
