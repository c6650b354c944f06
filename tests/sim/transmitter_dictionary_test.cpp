/*
 * Checks the simulated transmitter's object dictionary against the parameter catalogue for every
 * device type the dictionary knows. Catalogue entries are read back through
 * TransmitterModel::HandlePacket as DownloadRequests, decoded the way the tool decodes them, and
 * compared with TransmitterDictionary::DefaultValue. Entries that do not apply to a type must
 * fail, unless an applicable entry shares their object. Further cases pin the byte layouts of
 * shared objects, check that some values start uninitialised on each type, and check that SetParam
 * changes only the bytes of its own entry.
 */
#include <gtest/gtest.h>

#include <set>

#include "link/LinkConstants.h"
#include "params/ParamCatalog.h"
#include "sim/TransmitterDictionary.h"
#include "sim/TransmitterModel.h"

namespace {

using Data = SimPacket::Data;

// The value of catalogue entry `def` as the tool reads it from a DownloadResponse's data bytes.
qint64 Decode(const ParamDef& def, const Data& data) {
    // DSize picks the layout. 1 takes three little-endian bytes from byte 0, 16 takes two bytes
    // from SByte, 32 takes four bytes from byte 0, and any other size takes the single byte at
    // SByte. For example, DSize 16 with SByte 0 on data {0x34, 0x12, ...} gives 0x34 + 256 * 0x12
    // = 0x1234.
    switch (def.DSize) {
        case 1:
            return data[0] + 256 * data[1] + 65536 * data[2];
        case 16:
            return data[def.SByte] + 256 * data[def.SByte + 1];
        case 32:
            // The LL factor keeps the top byte's product in 64 bits, so a top byte of 0xFF (255 *
            // 16777216) does not overflow int.
            return data[0] + 256 * data[1] + 65536 * data[2] + 16777216LL * data[3];
        default:
            return data[def.SByte];
    }
}

// Reads each entry over the packet interface rather than from the dictionary directly, so the
// object addressing by HexAdd and SubAdd is checked along with the value.
TEST(TransmitterDictionary, EveryApplicableEntryAnswersWithItsValue) {
    for (int configId : TransmitterDictionary::ConfigIds()) {
        TransmitterModel model(configId);
        for (int nr = ParamCatalog::kFirst; nr <= ParamCatalog::kLast; ++nr) {
            const ParamDef& def = ParamCatalog::At(nr);
            if (!ParamCatalog::AppliesTo(def, configId)) continue;
            SCOPED_TRACE(testing::Message() << "ConfigID " << configId << ", entry " << nr);
            const SimPacket answer =
                model.HandlePacket({PacketType::DownloadRequest, static_cast<quint16>(def.HexAdd),
                                    static_cast<quint8>(def.SubAdd)});
            // A failed read ends the whole test here, since decoding the data of a non-response
            // would only add misleading failures.
            ASSERT_EQ(answer.type, PacketType::DownloadResponse);
            EXPECT_EQ(Decode(def, answer.data), TransmitterDictionary::DefaultValue(nr, configId));
        }
    }
}

TEST(TransmitterDictionary, NonApplicableEntriesAreMissingUnlessTheyShareAnObject) {
    for (int configId : TransmitterDictionary::ConfigIds()) {
        // Collects the (HexAdd, SubAdd) objects of this type's applicable entries. A
        // non-applicable entry whose object is in this set must still answer, because the object
        // exists for the other entry.
        std::set<std::pair<int, int>> applicable;
        for (int nr = ParamCatalog::kFirst; nr <= ParamCatalog::kLast; ++nr) {
            const ParamDef& def = ParamCatalog::At(nr);
            if (ParamCatalog::AppliesTo(def, configId)) applicable.emplace(def.HexAdd, def.SubAdd);
        }
        TransmitterModel model(configId);
        for (int nr = ParamCatalog::kFirst; nr <= ParamCatalog::kLast; ++nr) {
            const ParamDef& def = ParamCatalog::At(nr);
            if (ParamCatalog::AppliesTo(def, configId)) continue;
            SCOPED_TRACE(testing::Message() << "ConfigID " << configId << ", entry " << nr);
            const SimPacket answer =
                model.HandlePacket({PacketType::DownloadRequest, static_cast<quint16>(def.HexAdd),
                                    static_cast<quint8>(def.SubAdd)});
            const bool shared = applicable.count({def.HexAdd, def.SubAdd}) != 0;
            EXPECT_EQ(answer.type, shared ? PacketType::DownloadResponse : PacketType::OperationFailed);
        }
        // The dictionary holds the applicable objects and nothing else.
        const auto objects = TransmitterDictionary(configId).Objects();
        const std::set<std::pair<int, int>> held(objects.begin(), objects.end());
        EXPECT_EQ(held, applicable) << configId;
    }
}

TEST(TransmitterDictionary, SharedPacketsAndDeviceFormsLieAtByteLevel) {
    TransmitterModel model(3);
    auto read = [&model](int index, int sub = 0) {
        return model
            .HandlePacket(
                {PacketType::DownloadRequest, static_cast<quint16>(index), static_cast<quint8>(sub)})
            .data;
    };
    // SystemAddress 0x1234 in bytes 0..1, OemCode in byte 2, ProdGrp in byte 3.
    EXPECT_EQ(read(0x2101), (Data{0x34, 0x12, 1, 0}));
    // GainComp -3 and PhaseComp 5 as signed bytes.
    EXPECT_EQ(read(0x2503), (Data{0xFD, 5, 0, 0}));
    // Production date 24.12.2019 as day, month, year - 2000.
    EXPECT_EQ(read(0x2302), (Data{24, 12, 19, 0}));
    // FreqComp in the device's 0..20 form, MinRSSI -95.
    EXPECT_LE(read(0x2501)[0], 20);
    // 0xA1 is 161, which is -95 read as a signed byte (161 - 256).
    EXPECT_EQ(read(0x2804), (Data{0xA1, 0, 0, 0}));
    EXPECT_EQ(read(0x2401), (Data{1, 0, 0, 0}));
    // Object 0x2000 carries the model's ConfigID, 3 here.
    EXPECT_EQ(read(0x2000), (Data{3, 0, 0, 0}));
}

TEST(TransmitterDictionary, SomeValuesAreLeftUninitialisedOnEveryType) {
    for (int configId : TransmitterDictionary::ConfigIds()) {
        const TransmitterDictionary dictionary(configId);
        int uninitialised = 0;
        for (int nr = 2; nr <= ParamCatalog::kLast; ++nr) {
            const ParamDef& def = ParamCatalog::At(nr);
            // An entry counts as uninitialised when its value, printed as a decimal string, equals
            // the catalogue's NonInitVal text; entries without NonInitVal are skipped.
            if (!ParamCatalog::AppliesTo(def, configId) || def.NonInitVal.isEmpty()) continue;
            if (QString::number(*dictionary.Param(nr)) == def.NonInitVal) ++uninitialised;
        }
        EXPECT_GE(uninitialised, 1) << configId;
    }
}

TEST(TransmitterDictionary, SetParamTouchesOnlyItsOwnBytes) {
    TransmitterDictionary dictionary(3);
    // Both entries share object 0x2101 with SystemAddress 0x1234, so the read must still show
    // 0x34, 0x12 in bytes 0..1, with OemCode in byte 2 and ProdGrp in byte 3.
    dictionary.SetParam(ParamCatalog::ProdGrp, 3);
    dictionary.SetParam(ParamCatalog::OemCode, 0xAB);
    EXPECT_EQ(dictionary.Read(0x2101, 0), (Data{0x34, 0x12, 0xAB, 3}));
    // DateValue(1, 2, 2003) is stored as day 1, month 2, and year 2003 - 2000 = 3.
    dictionary.SetParam(ParamCatalog::ProductionDate, TransmitterDictionary::DateValue(1, 2, 2003));
    EXPECT_EQ(dictionary.Read(0x2302, 0), (Data{1, 2, 3, 0}));
    // 0xFFFFFFFF must come back unchanged, so the value is not passed through a signed 32-bit type
    // on the way.
    dictionary.SetParam(ParamCatalog::ProductionNumber, 0xFFFFFFFFLL);
    EXPECT_EQ(dictionary.Param(ParamCatalog::ProductionNumber), 0xFFFFFFFFLL);
    EXPECT_FALSE(dictionary.Param(18).has_value());  // Deviation: type 10 only
}

}  // namespace
