#include <gtest/gtest.h>

#include <set>

#include "host/nrbf/reader.h"
#include "host/nrbf/writer.h"
#include "sample_documents.h"

namespace annelid::testing {

void PrintTo(const SampleDocument& sample, std::ostream* out) {
    *out << sample.name;
}

namespace {

using namespace host;
using namespace host::nrbf;

class RoundTrip : public ::testing::TestWithParam<SampleDocument> {};

TEST_P(RoundTrip, ReadsBackTheDocumentItWroteAndRewritesTheSameBytes) {
    const Document& original = GetParam().document;
    Result<std::vector<std::uint8_t>> bytes = Write(original);
    ASSERT_TRUE(bytes.ok()) << bytes.error().ToString();
    Result<Document> read = Read(*bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    EXPECT_TRUE(*read == original);
    Result<std::vector<std::uint8_t>> rewritten = Write(*read);
    ASSERT_TRUE(rewritten.ok()) << rewritten.error().ToString();
    // Comparing bytes does not depend on how Document defines equality, so it also shows a
    // difference that operator== lets through.
    EXPECT_EQ(*rewritten, *bytes);
}

INSTANTIATE_TEST_SUITE_P(Samples, RoundTrip, ::testing::ValuesIn(SampleDocuments()),
                         [](const ::testing::TestParamInfo<SampleDocument>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

TEST(RoundTripCoverage, SamplesUseEveryObjectRecordTheWriterEmits) {
    std::set<RecordType> seen;
    for (const SampleDocument& sample : SampleDocuments()) {
        Result<Document> read = Read(*Write(sample.document));
        ASSERT_TRUE(read.ok()) << sample.name << ": " << read.error().ToString();
        for (ObjectIndex i = 0; i < read->Objects().size(); ++i) {
            seen.insert(read->OriginOf(i).record);
        }
    }
    std::set<RecordType> expected = {RecordType::ClassWithId,
                                     RecordType::SystemClassWithMembersAndTypes,
                                     RecordType::ClassWithMembersAndTypes,
                                     RecordType::BinaryObjectString,
                                     RecordType::BinaryArray,
                                     RecordType::ArraySinglePrimitive,
                                     RecordType::ArraySingleObject,
                                     RecordType::ArraySingleString};
    EXPECT_EQ(seen, expected);
}

TEST(RoundTripCoverage, NullRunsAreMergedByLength) {
    Result<std::vector<std::uint8_t>> bytes = Write(EveryFormDocument());
    ASSERT_TRUE(bytes.ok());
    auto contains = [&](std::vector<std::uint8_t> run) {
        return std::search(bytes->begin(), bytes->end(), run.begin(), run.end()) != bytes->end();
    };
    EXPECT_TRUE(contains({0x0D, 0x02}));                    // two nulls in one short run
    EXPECT_TRUE(contains({0x0E, 0x2E, 0x01, 0x00, 0x00}));  // 302 nulls in one long run
}

}  // namespace
}  // namespace annelid::testing
