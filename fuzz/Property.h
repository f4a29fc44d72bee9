// What must hold for any bytes at all: a read gives a drawing or null, the drawing can be saved or is refused with a
// message, what was saved opens again, and a save that reports nothing gives a copy that differs from the drawing
// only as its version allows, and that a second save and read give back unchanged. The same holds for the drawings
// that the generator makes from any bytes.
#pragma once

#include "support/Bytes.h"

#include <VdKernelHost.h>

#include <QTemporaryDir>

#include <functional>

// What a fuzz target does with a violation: it says what it is and ends the run, so that the input is kept.
int EndOnViolation(const std::string& violation);

class FuzzHost : public CVdKernelHost {
public:
    // The two lowest bits choose the version of the save.
    enum Choice : unsigned { kKeepOffsets = 4, kConvertPolylines = 8, kKeepHatches = 16, kDoubleByteCodePage = 32 };

    // Empty when the property holds; otherwise what went wrong.
    // The first byte of a file means nothing to the reader, so here its bits choose how the input is tried.
    std::string Check(Bytes input);
    // Of a drawing that the generator makes from the bytes after the first, whose bits choose as above.
    std::string CheckGenerated(const Bytes& input);
    // Empty when the save fails.
    Bytes Save(OdDbDatabasePtr drawing, int version, unsigned choices = 0);

    // How many copies were compared with their drawings: those of saves that said nothing.
    std::size_t comparedCopies = 0;

    void PrintMessage(const CVdString& text, int /*flags*/) override { m_messages += text.toQString(); }
    void Start(const CVdString& /*text*/) override { m_isMeterRunning = true; }
    void Stop() override { m_isMeterRunning = false; }
    OdInt16 PolylineConversionSetting() const override { return (m_choices & kConvertPolylines) != 0 ? 2 : 0; }
    bool decomposesHatches() const override { return (m_choices & kKeepHatches) == 0; }
    OdSmartPtr<OdGiRasterImage> CreatePreviewImage(OdDbDatabase* database, int /*width*/, int /*height*/) override;

private:
    std::string Violation(const Bytes& file);
    std::string SaveViolation(const OdSmartPtr<CVdDatabase>& drawing);
    // That of the save, as the choices give it.
    int Version() const;
    // Through the code page that the choices ask for, with the messages after the violation.
    std::string Checked(const std::function<std::string()>& violation);
    OdDbDatabasePtr Load(const Bytes& file) const;

    QTemporaryDir m_folder;
    const QString m_path = m_folder.filePath("input.ydf");
    unsigned m_choices = 0;
    QString m_messages;
    bool m_isMeterRunning = false;
};
