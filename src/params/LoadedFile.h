#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// What a loaded configuration file brought besides parameter values: the extended-data images
// (one byte per char) and the parsed frequency table.
struct LoadedFile {
    QByteArray strInterperterImage;
    QByteArray strTextindicesImage;
    QByteArray strTextsImage;
    QByteArray strPictureindicesImage;
    QByteArray strPicturesImage;
    QByteArray strDisplay_tableImage;
    QByteArray strDefaultsImage;
    QByteArray strFrequency_tableImage;
    std::array<qint32, 86> FreqTable{};
    qint16 FreqTableCount = 0;  // valid channel entries after entry 0; -1 for an unusable table

    QString FileHeaderText;  // the description lines, each ended by CR LF
    qint16 CRC_Failure = 0;  // verdict of the last opened file: 0 valid, 1 no checksum, 2 not valid

    // The loader's section-presence flags.
    bool InterpreterInFile = false;
    bool DisplayDataInFile = false;
    bool FreqTabInFile = false;

    // The file's extended data may not be written now (set at start and after a locking write).
    bool ExtDataLocked = true;

    void Clear() {
        for (QByteArray* image :
             {&strInterperterImage, &strTextindicesImage, &strTextsImage, &strPictureindicesImage,
              &strPicturesImage, &strDisplay_tableImage, &strDefaultsImage, &strFrequency_tableImage})
            image->clear();
        InterpreterInFile = DisplayDataInFile = FreqTabInFile = false;
    }
};
