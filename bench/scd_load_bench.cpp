// Loading .scd files with an interpreter image of 256 KB, 1 MB and 4 MB (twice that in hex text):
// checksum verification, parsing and hex decoding, which must grow linearly with the size. And the
// checksum's chunked read against one zlib crc32 call over the same buffer.
#include <QBuffer>
#include <QByteArray>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include "files/FileChecksum.h"
#include "files/ScdParser.h"
#include "link/FrameCodec.h"

namespace {

// A config file as the firmware tools deliver it: a header, some values, and the image in lines
// of 64 hex digits.
QByteArray ScdWithImage(qsizetype imageBytes) {
    QByteArray image(imageBytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < imageBytes; ++i) image[i] = static_cast<char>((i * 131) & 0xFF);
    const QByteArray hex = image.toHex().toUpper();
    QByteArray text = "* benchmark image\r\n* -------\r\nTransmitPower=27\r\nConfigID=3\r\n* INTERPRETER_START\r\n";
    text.reserve(hex.size() + hex.size() / 32 + 256);
    for (qsizetype at = 0; at < hex.size(); at += 64) text += hex.mid(at, 64) + "\r\n";
    text += "* INTERPRETER_STOP\r\n";
    return FileChecksum::WithChecksum(text);
}

void BM_VerifyParseDecode(benchmark::State& state) {
    const QByteArray file = ScdWithImage(state.range(0));
    for (auto _ : state) {
        const bool valid = FileChecksum::Verify(file);
        const ScdParseResult parsed = ParseScd(file);
        const QByteArray image = HexToBytes(parsed.sectionText[ScdParseResult::Interpreter]);
        if (!valid || image.size() != state.range(0)) state.SkipWithError("file did not load");
        benchmark::DoNotOptimize(image.constData());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["file_bytes"] = double(file.size());
}
BENCHMARK(BM_VerifyParseDecode)->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_ChecksumChunked(benchmark::State& state) {
    const QByteArray data = ScdWithImage(state.range(0));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(FileChecksum::Crc32Of(buffer, data.size()));
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ChecksumChunked)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32(benchmark::State& state) {
    const QByteArray data = ScdWithImage(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ZlibCrc32)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
