// The header stage: damaged files get one specific error before any pixel memory exists,
// and the mistakes of known writers are tolerated.

#include "engine/dds/dds_header.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dds_writer/dds_writer.h"
#include "dds_writer/test_picture.h"
#include "support/dds_bytes.h"
#include "support/dds_fixtures.h"
#include "support/rgba_compare.h"

namespace tavrosine {
namespace {

using dds::DdsErrorKind;
using dds_writer::DdsFormat;
using dds_writer::FourCc;
using testing::DdsFile;
using testing::DdsHeaderFields;

// Shared source picture: an 8x8 image, which in DXT1 takes four 4x4 blocks of 8 bytes, 32 bytes in
// all. The truncation and volume cases below count against that 32.
const dds_writer::RgbaImage kPicture = dds_writer::MakeTestPicture(8, 8, 4, true);
// These encoded blocks are the payload of every well-formed DXT1 file in this test. Their clean
// decode is the reference picture the tolerance tests compare against.
const std::vector<uint8_t> kDxt1Blocks = dds_writer::EncodePixels(kPicture, DdsFormat::kDxt1);

// The header's 8x8 size and DXT1 FourCC match kDxt1Blocks, so header plus blocks make a complete
// file of 128 + 32 = 160 bytes.
DdsHeaderFields Dxt1Header() { return testing::FourCcHeader(8, 8, FourCc('D', 'X', 'T', '1')); }

// Takes the string by value and returns it shortened to size bytes. Every caller passes a size
// below the full length, so only the tail is dropped.
std::string Cut(std::string bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// One damaged-file case. name becomes the test name, bytes builds the file only when the test
// runs, kind is the expected error category and message_part is a substring the message must
// contain.
struct BadFile {
  const char* name;
  std::function<std::string()> bytes;
  DdsErrorKind kind;
  const char* message_part;
};

class DamagedHeaders : public ::testing::TestWithParam<BadFile> {};

// The parser alone and the full decoder must both reject the file. The parser's kind and message
// are checked, then the decoder must return no image and the identical message.
TEST_P(DamagedHeaders, GiveOneSpecificError) {
  const BadFile& c = GetParam();
  // The file is built once and shared, so both calls see exactly the same bytes.
  const std::string bytes = c.bytes();
  const dds::ParsedHeader parsed = dds::ParseDdsHeader(testing::AsBytes(bytes));
  // Streaming the message makes a failed comparison show what the parser actually reported.
  EXPECT_EQ(parsed.error.kind, c.kind) << parsed.error.message;
  EXPECT_NE(parsed.error.message.find(c.message_part), std::string::npos) << parsed.error.message;
  // The decoder stops at the same point with the same sentence.
  const dds::DecodedDds decoded = testing::DecodeDdsString(bytes);
  EXPECT_FALSE(decoded.image);
  EXPECT_EQ(decoded.error.message, parsed.error.message);
}

// Copies the header, applies one change to the copy and returns it, so each case starts from an
// untouched base header.
DdsHeaderFields With(DdsHeaderFields h, const std::function<void(DdsHeaderFields&)>& change) {
  change(h);
  return h;
}

// A 4x4 DX10 file with the given DXGI code and no pixel data. The unsupported-format cases that
// use it must be refused on the code before the missing pixels matter.
std::string Dx10(uint32_t format) { return DdsFile(testing::Dx10Header(4, 4, format), {}); }

// Sizes traced: CutHeader keeps 118 of the 128 header bytes, CutDx10Header keeps 140 of 128 + 20 =
// 148, and TruncatedPixels keeps 138, leaving 10 of the 32 block bytes. The first field of each
// case becomes its test name through the final lambda.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHeaders,
    ::testing::Values(
        BadFile{"Empty", [] { return std::string(); }, DdsErrorKind::kInvalidData, "empty"},
        BadFile{"NotDds", [] { return std::string(200, 'x'); }, DdsErrorKind::kInvalidData,
                "not a DDS file"},
        BadFile{"CutHeader", [] { return Cut(DdsFile(Dxt1Header(), kDxt1Blocks), 118); },
                DdsErrorKind::kTruncated, "ends after 118 bytes, inside the 128-byte"},
        BadFile{"CutDx10Header", [] { return Cut(Dx10(71), 140); }, DdsErrorKind::kTruncated,
                "148-byte DX10 header"},
        BadFile{"TruncatedPixels", [] { return Cut(DdsFile(Dxt1Header(), kDxt1Blocks), 138); },
                DdsErrorKind::kTruncated,
                "Truncated: needs 32 bytes of pixel data, the file holds 10."},
        BadFile{"SizeBomb",
                [] {
                  // 32768 x 32768 in DXT5 is 8192 x 8192 blocks of 16 bytes, which is 1073741824
                  // bytes. With no payload, the file must be rejected as truncated from the
                  // header's arithmetic alone.
                  return DdsFile(testing::FourCcHeader(32768, 32768, FourCc('D', 'X', 'T', '5')),
                                 {});
                },
                DdsErrorKind::kTruncated, "needs 1073741824 bytes"},
        BadFile{"ZeroWidth",
                [] { return DdsFile(With(Dxt1Header(), [](auto& h) { h.width = 0; }), {}); },
                DdsErrorKind::kInvalidData, "0x8"},
        BadFile{"TooWide",
                [] { return DdsFile(With(Dxt1Header(), [](auto& h) { h.width = 70000; }), {}); },
                DdsErrorKind::kTooLarge, "up to 65536 pixels per side"},
        BadFile{"VolumeNeedsEverySlice",
                [] {
                  // Depth 3 with the depth flag set declares three 32-byte slices, 96 bytes, while
                  // only one slice of blocks is supplied.
                  return DdsFile(With(Dxt1Header(),
                                      [](auto& h) {
                                        h.flags |= dds_writer::kDdsdDepth;
                                        h.depth = 3;
                                      }),
                                 kDxt1Blocks);
                },
                DdsErrorKind::kTruncated, "needs 96 bytes"},
        BadFile{"StencilOnly", [] { return Dx10(47); }, DdsErrorKind::kUnsupportedFormat,
                "X24_TYPELESS_G8_UINT holds only stencil values"},
        BadFile{"Video", [] { return Dx10(100); }, DdsErrorKind::kUnsupportedFormat,
                "AYUV is a video"},
        BadFile{"PaletteNotInTheFile", [] { return Dx10(113); }, DdsErrorKind::kUnsupportedFormat,
                "P8 holds indices into a palette that DDS files do not carry"},
        BadFile{"AlphaIndexVideo", [] { return Dx10(111); }, DdsErrorKind::kUnsupportedFormat,
                "AI44 holds indices into a palette"},
        BadFile{"LegacyP8Code",
                [] { return DdsFile(testing::FourCcHeader(4, 4, 41), std::vector<uint8_t>(16)); },
                DdsErrorKind::kUnsupportedFormat,
                "P8 holds indices into a palette that this file does not carry"},
        BadFile{"XboxTiled",
                [] { return DdsFile(testing::FourCcHeader(4, 4, FourCc('X', 'B', 'O', 'X')), {}); },
                DdsErrorKind::kUnsupportedFormat, "XBOX is an Xbox texture, tiled"},
        BadFile{"AstcNoSuchBlockSize",
                [] { return DdsFile(testing::FourCcHeader(4, 4, FourCc('A', 'S', '4', '5')), {}); },
                DdsErrorKind::kUnsupportedFormat, "'AS45'"},
        BadFile{"AstcCut",
                [] {
                  // ASTC selected by FourCC at 20x10. The 16-byte payload is half of the 32 bytes
                  // the parser must report as needed.
                  return DdsFile(testing::FourCcHeader(20, 10, FourCc('A', 'S', '<', ':')),
                                 std::vector<uint8_t>(16));
                },
                DdsErrorKind::kTruncated, "needs 32 bytes"},
        BadFile{"IntegerFormat", [] { return Dx10(30); }, DdsErrorKind::kUnsupportedFormat,
                "R8G8B8A8_UINT holds raw integers"},
        BadFile{"UnknownDxgi", [] { return Dx10(250); }, DdsErrorKind::kUnsupportedFormat,
                "DXGI format 250"},
        BadFile{"NoDxgiFormat", [] { return Dx10(0); }, DdsErrorKind::kInvalidData,
                "no pixel format"},
        BadFile{"Buffer",
                [] {
                  // A valid format code with resource_dimension 1 is refused, and the message must
                  // name a buffer.
                  return DdsFile(With(testing::Dx10Header(4, 4, 71),
                                      [](auto& h) { h.resource_dimension = 1; }),
                                 {});
                },
                DdsErrorKind::kUnsupportedFormat, "buffer"},
        BadFile{"UnknownFourCc",
                [] { return DdsFile(testing::FourCcHeader(4, 4, FourCc('A', 'B', 'C', 'D')), {}); },
                DdsErrorKind::kUnsupportedFormat, "'ABCD'"},
        BadFile{"EmptyFourCc", [] { return DdsFile(testing::FourCcHeader(4, 4, 0), {}); },
                DdsErrorKind::kInvalidData, "gives none"},
        BadFile{"OverlappingMasks",
                [] {
                  // Red 0xFF00 and green 0x0FF0 share bits 0x0F00, so no pixel could set one
                  // channel without the other.
                  return DdsFile(
                      testing::MaskHeader(2, 2, dds_writer::kDdpfRgb, 16, 0xFF00, 0x0FF0, 0xF, 0),
                      std::vector<uint8_t>(8));
                },
                DdsErrorKind::kInvalidData, "bit masks"},
        BadFile{"OddBitCount",
                [] {
                  // The masks cover 12 bits without overlapping, so the refusal rests on the
                  // 12-bit pixel width alone.
                  return DdsFile(
                      testing::MaskHeader(2, 2, dds_writer::kDdpfRgb, 12, 0xF00, 0xF0, 0xF, 0),
                      std::vector<uint8_t>(8));
                },
                DdsErrorKind::kUnsupportedFormat, "12 bits per pixel"},
        // 16 palette entries and 8x8 indices of 4 bits, none of them in the file.
        BadFile{"FourBitPaletteMissing",
                [] {
                  // The count in the comment above: 16 palette entries of 4 bytes is 64, plus 64
                  // four-bit indices is 32, giving 96 bytes. No payload is given.
                  return DdsFile(With(Dxt1Header(),
                                      [](auto& h) {
                                        // Replacing the DXT1 pixel-format flags makes the header a
                                        // 4-bit palette layout, as the case name and the 96-byte
                                        // count show.
                                        h.pf_flags = 0x8;
                                        h.fourcc = 0x40;  // as in a real file
                                      }),
                                 {});
                },
                DdsErrorKind::kTruncated, "needs 96 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each change is one a real writer makes; the picture must come out as if it had not.
TEST(DdsHeader, ToleratesKnownWriterMistakes) {
  // Reference decode of the unaltered file; every tolerated mistake must produce exactly these
  // pixels.
  const dds::DecodedDds clean = testing::DecodeDdsString(DdsFile(Dxt1Header(), kDxt1Blocks));
  ASSERT_TRUE(clean.image);
  const auto expected = testing::ToRgba(clean.image.get());
  // Each entry changes one header field; the pixel data stays the same 32 DXT1 bytes throughout.
  const struct {
    const char* name;
    std::function<void(DdsHeaderFields&)> change;
  } mistakes[] = {{"header size 24", [](auto& h) { h.header_size = 24; }},
                  {"header size 0", [](auto& h) { h.header_size = 0; }},
                  {"pixel format size 0", [](auto& h) { h.pf_size = 0; }},
                  {"pixel format size 24", [](auto& h) { h.pf_size = 24; }},
                  {"wrong linear size", [](auto& h) { h.pitch_or_linear_size = 12345; }},
                  {"no flags", [](auto& h) { h.flags = 0; }},
                  {"FourCC without its flag", [](auto& h) { h.pf_flags = 0; }},
                  {"too many mips", [](auto& h) { h.mip_count = 40; }},
                  {"depth flag with depth 0", [](auto& h) {
                     // The depth flag with depth 0 must still give the single 8x8 slice, not an
                     // empty image or a truncation error.
                     h.flags |= dds_writer::kDdsdDepth;
                     h.depth = 0;
                   }}};
  // ASSERT stops at the first mistake that fails to decode, naming it and quoting the decoder's
  // message.
  for (const auto& mistake : mistakes) {
    const dds::DecodedDds decoded =
        testing::DecodeDdsString(DdsFile(With(Dxt1Header(), mistake.change), kDxt1Blocks));
    ASSERT_TRUE(decoded.image) << mistake.name << ": " << decoded.error.message;
    EXPECT_EQ(testing::ToRgba(decoded.image.get()).rgba, expected.rgba) << mistake.name;
  }
  // Mistakes in DX10 extension fields, applied to a DX10 header with code 71 that carries the same
  // DXT1 blocks.
  const struct {
    const char* name;
    std::function<void(DdsHeaderFields&)> change;
  } dx10_mistakes[] = {{"resource dimension 0", [](auto& h) { h.resource_dimension = 0; }},
                       {"array size 0", [](auto& h) { h.array_size = 0; }}};
  for (const auto& mistake : dx10_mistakes) {
    const dds::DecodedDds decoded = testing::DecodeDdsString(
        DdsFile(With(testing::Dx10Header(8, 8, 71), mistake.change), kDxt1Blocks));
    ASSERT_TRUE(decoded.image) << mistake.name << ": " << decoded.error.message;
    EXPECT_EQ(testing::ToRgba(decoded.image.get()).rgba, expected.rgba) << mistake.name;
  }
}

// Cubemaps, arrays, volumes and mip chains: the first surface at its largest level, and
// nothing more is required of the file than that level.
TEST(DdsHeader, DecodesTheFirstSurfaceOfLargerTextures) {
  // A second 8x8 picture, made with a different third argument, whose blocks follow the first
  // surface. The expected result is still the first picture alone.
  const auto other =
      dds_writer::EncodePixels(dds_writer::MakeTestPicture(8, 8, 99, true), DdsFormat::kDxt1);
  // 64 bytes: two complete 32-byte surfaces for the array and volume cases.
  std::vector<uint8_t> two_surfaces = kDxt1Blocks;
  two_surfaces.insert(two_surfaces.end(), other.begin(), other.end());
  const auto expected =
      testing::ToRgba(testing::DecodeDdsString(DdsFile(Dxt1Header(), kDxt1Blocks)).image.get());
  const struct {
    const char* name;
    DdsHeaderFields header;
    std::vector<uint8_t> payload;
  } cases[] = {
      {"cubemap with one face written",
       With(Dxt1Header(),
            [](auto& h) { h.caps2 = dds_writer::kCaps2Cubemap | dds_writer::kCaps2AllFaces; }),
       kDxt1Blocks},
      {"mip chain declared, top level written",
       With(Dxt1Header(), [](auto& h) { h.mip_count = 4; }), kDxt1Blocks},
      {"DX10 array of two", With(testing::Dx10Header(8, 8, 71), [](auto& h) { h.array_size = 2; }),
       two_surfaces},
      {"volume of two slices",
       With(testing::Dx10Header(8, 8, 71),
            [](auto& h) {
              // resource_dimension 4 with depth 2 declares a volume of two slices, and the result
              // must match the first slice only.
              h.resource_dimension = 4;
              h.depth = 2;
            }),
       two_surfaces},
  };
  // The cubemap and mip-chain cases supply only the 32 bytes of the top level, and that must be
  // enough to decode.
  for (const auto& c : cases) {
    const dds::DecodedDds decoded = testing::DecodeDdsString(DdsFile(c.header, c.payload));
    ASSERT_TRUE(decoded.image) << c.name << ": " << decoded.error.message;
    EXPECT_EQ(testing::ToRgba(decoded.image.get()).rgba, expected.rgba) << c.name;
  }
}

TEST(DdsHeader, DescribesWhatItFound) {
  // An 8x4 DX10 file with code 99, declared as a cubemap with three mips. It carries 32 bytes: two
  // 4x4 blocks of 16 bytes, one level of one face.
  const std::string bytes = DdsFile(With(testing::Dx10Header(8, 4, 99),
                                         [](auto& h) {
                                           h.misc_flag = 4;  // cubemap
                                           h.mip_count = 3;
                                         }),
                                    std::vector<uint8_t>(2 * 16));
  // Only the parser runs here. It must succeed with 32 bytes although six faces and three mips are
  // declared, because bytes_needed counts the first level of the first face.
  const dds::ParsedHeader parsed = dds::ParseDdsHeader(testing::AsBytes(bytes));
  ASSERT_FALSE(parsed.error) << parsed.error.message;
  const dds::DdsDescription& d = parsed.description;
  EXPECT_EQ(d.format_name, "BC7_UNORM_SRGB");
  EXPECT_TRUE(d.dx10);
  EXPECT_EQ(d.faces, 6u);
  EXPECT_EQ(d.mip_count, 3u);
  // Pixel data starts after the 128-byte header and the 20-byte DX10 extension.
  EXPECT_EQ(d.data_offset, 148u);
  EXPECT_EQ(d.bytes_needed, 32u);
}

// Every DXGI code either decodes, in a depth that matches its kind, or is refused with a
// message that names it: no code falls through the table unnoticed.
TEST(DdsHeader, EveryDxgiCodeDecodesOrIsNamed) {
  // Counts the codes that decode, so that a code silently moving between decoded and refused
  // changes the total.
  int decoded_formats = 0;
  // Codes 1 to 200 include every DXGI code used elsewhere in this test; 250, outside the range,
  // has its own refusal case.
  for (uint32_t code = 1; code <= 200; ++code) {
    SCOPED_TRACE(code);
    // Enough data for a 4x4 surface of any format (16 bytes per pixel at most).
    const std::string bytes = DdsFile(testing::Dx10Header(4, 4, code), std::vector<uint8_t>(256));
    const dds::ParsedHeader parsed = dds::ParseDdsHeader(testing::AsBytes(bytes));
    const dds::DecodedDds decoded = testing::DecodeDdsString(bytes);
    if (decoded.image) {
      ++decoded_formats;
      EXPECT_FALSE(parsed.description.format_name.empty());
      // The bitmap depth must follow the format's output kind: 8 for grey, 24 for RGB, 32 for
      // anything else.
      const unsigned expected_bpp = parsed.description.format.output == dds::OutputKind::kGrey8 ? 8
                                    : parsed.description.format.output == dds::OutputKind::kRgb24
                                        ? 24
                                        : 32;
      EXPECT_EQ(Bpp(decoded.image), expected_bpp);
    } else {
      const std::string& message = decoded.error.message;
      // A refusal counts as named when the message contains the parser's format name; failing
      // that, it must contain the code's number.
      const bool named = !parsed.description.format_name.empty() &&
                         message.find(parsed.description.format_name) != std::string::npos;
      EXPECT_TRUE(named || message.find(std::to_string(code)) != std::string::npos) << message;
      // Every refusal in this range must be an unsupported format, never invalid data or
      // truncation, since 256 bytes cover any 4x4 surface.
      EXPECT_EQ(decoded.error.kind, DdsErrorKind::kUnsupportedFormat) << message;
    }
  }
  // BC1-BC7 (22 codes), 8-bit colour, 16-bit and float layouts, packed and small formats
  // (66), depth (8), packed 4:2:2 RGB and YUV (3), NV12 and ASTC (14 block sizes x 3).
  EXPECT_EQ(decoded_formats, 66 + 8 + 3 + 1 + 42);
}

}  // namespace
}  // namespace tavrosine
