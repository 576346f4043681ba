#pragma once
// The temporary folder of a fuzz target that writes files: on the memory
// file system when the machine has one. The program replaces a file whole
// and syncs it to disk, and on a disk that sync would cost every input a
// wait many times longer than the input's own work.
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

inline std::unique_ptr<QTemporaryDir> CartellaFuzz()
{
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    if (memoria.isDir() && memoria.isWritable()) {
        auto cartella = std::make_unique<QTemporaryDir>(memoria.filePath() + QStringLiteral("/vork-fuzz-XXXXXX"));
        if (cartella->isValid())
            return cartella;
    }
    return std::make_unique<QTemporaryDir>();
}
