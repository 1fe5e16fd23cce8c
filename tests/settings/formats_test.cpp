/*
 * Checks the input and output format tables and how conversion settings become FreeImage save
 * flags. Only "jpg" is enabled for output, matched by exact case, although depth lists also exist
 * for other formats. ComputeSaveFlags is checked with default and changed settings.
 * ResolveOutputOptions is checked to fill a job's FreeImage format, flags and depth from its
 * output extension.
 */
#include "settings/formats.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <set>

#include "base/text.h"
#include "settings/output_options.h"

namespace tavrosine {
namespace {

TEST(Formats, OnlyJpgIsOfferedAndDepthsFollowItsList) {
  EXPECT_TRUE(IsEnabledOutputFormat("jpg"));
  // Matching is exact, so upper case and the empty string are refused.
  for (const char* other : {"JPG", "png", ""}) EXPECT_FALSE(IsEnabledOutputFormat(other)) << other;
  EXPECT_TRUE(IsAllowedDepth("jpg", 24));
  EXPECT_TRUE(IsAllowedDepth("jpg", 8));
  EXPECT_TRUE(IsAllowedDepth("jpg", 0));
  EXPECT_FALSE(IsAllowedDepth("jpg", 32));
  // Depth lists are kept for formats that are not offered for output. The tiff list runs from 1 to
  // 96 bits.
  EXPECT_EQ(DepthList("tiff"), (std::vector<int>{1, 4, 8, 24, 32, 48, 96}));
}

TEST(Formats, InputTableGroupsExtensionsByFormat) {
  std::set<std::string_view> extensions;
  for (const InputFormat& format : InputFormats()) {
    // insert reports false for a duplicate, so each extension may appear only once. Each extension
    // is also stored in lower case, which matches the case-sensitive lookup below that finds
    // nothing for "JPEG".
    EXPECT_TRUE(extensions.insert(format.extension).second) << "listed twice: " << format.extension;
    EXPECT_EQ(ToLowerAscii(format.extension), format.extension);
  }
  // Several extensions share one format_key. Here jpeg maps to jpg, and apm maps to wmf while
  // keeping its own description.
  EXPECT_EQ(FindInputFormat("jpeg")->format_key, "jpg");
  EXPECT_EQ(FindInputFormat("apm")->format_key, "wmf");
  EXPECT_EQ(FindInputFormat("apm")->description, "Aldus Placeable Metafile");
  EXPECT_EQ(FindInputFormat("wmf")->description, "Windows Metafile Format");
  EXPECT_EQ(FindInputFormat("JPEG"), nullptr);
  // Only dds is accepted as input, although the table lists more formats.
  EXPECT_EQ(AcceptedInputExtensions(), std::vector<std::string>{"dds"});
}

TEST(Formats, TitlesForChoosers) {
  EXPECT_EQ(OutputFormatTitle("jpg", false), "JPG");
  EXPECT_EQ(OutputFormatTitle("jpg", true), "JPG (JPEG File Format)");
}

TEST(SaveFlags, FollowEachFormatsOptions) {
  ConversionSettings defaults;
  struct Case {
    const char* extension;
    int flags;
  } default_cases[] = {{"jpg", 95 | JPEG_SUBSAMPLING_444},
                       {"png", PNG_Z_NO_COMPRESSION},
                       {"tiff", TIFF_NONE},
                       {"exr", EXR_NONE},
                       {"webp", WEBP_LOSSLESS},
                       {"jxr", JXR_LOSSLESS},
                       {"gif", 0},
                       {"nope", 0}};
  // JPEG flags put the quality number in the low bits and OR the subsampling flag on top. Formats
  // without options, and unknown extensions, give 0.
  for (const Case& c : default_cases) {
    EXPECT_EQ(ComputeSaveFlags(c.extension, defaults), c.flags) << c.extension;
  }
  ConversionSettings s;
  s.jpg_quality = 80;
  s.jpg_chroma = 2;
  s.jpg_save_as = 3;
  // Chroma code 2 selects 4:2:0 subsampling, and save-as code 3 adds progressive.
  EXPECT_EQ(ComputeSaveFlags("jpg", s), 80 | JPEG_SUBSAMPLING_420 | JPEG_PROGRESSIVE);
  s.png_compression = 3;
  s.png_interlaced = 1;
  // PNG compression code 3 is best compression, and interlacing adds PNG_INTERLACED.
  EXPECT_EQ(ComputeSaveFlags("png", s), PNG_Z_BEST_COMPRESSION | PNG_INTERLACED);
  s.tiff_compression = 6;
  s.tiff_color_model = 1;
  // TIFF compression code 6 is LZW, and colour-model code 1 is CMYK.
  EXPECT_EQ(ComputeSaveFlags("tiff", s), TIFF_LZW | TIFF_CMYK);
  s.jpg_chroma = 9;  // a hand-edited code outside the list adds nothing
  s.jpg_save_as = 0;
  EXPECT_EQ(ComputeSaveFlags("jpg", s), 80);
}

TEST(SaveFlags, ResolvingFixesFormatDepthAndAutomaticDepth) {
  ConversionSettings settings;
  JobState job;
  job.output_extension = "jpg";
  // Resolving reads job.output_extension, so that field must be set first.
  ResolveOutputOptions(job, settings);
  EXPECT_EQ(job.output_freeimage_format, FIF_JPEG);
  EXPECT_TRUE(job.automatic_depth);
  EXPECT_EQ(job.save_flags, 95 | JPEG_SUBSAMPLING_444);
  // Resolving the same job again with a fixed depth replaces automatic depth.
  settings.jpg_bpp = 24;
  ResolveOutputOptions(job, settings);
  EXPECT_EQ(job.target_depth, 24);
  EXPECT_FALSE(job.automatic_depth);
}

}  // namespace
}  // namespace tavrosine
