// A downloaded announcement WAV file: the strict format check, and the
// samples of an accepted file turned into floats; what the check accepts
// lies inside the file.
#include "voice/speech.h"

#include <QByteArrayView>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView wav(data, qsizetype(size));
    const auto checked = announcement_check_wav(wav);
    if (const auto* ok = std::get_if<WavData>(&checked)) {
        if (ok->offset > size || ok->size > size - ok->offset)
            __builtin_trap();
        (void)wav_samples_to_float(wav.sliced(qsizetype(ok->offset), qsizetype(ok->size)));
    }
    return 0;
}
