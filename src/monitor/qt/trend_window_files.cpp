// The trend window's files: the samples exported as CSV, the chart as PNG, and the recording of every
// sample into a CSV file as it comes.
#include "monitor/qt/trend_window.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtCharts/QChartView>

#include "data/file_output.h"
#include "data/qt/pls_file_dialogs.h"
#include "data/qt/save_file_dialog.h"
#include "monitor/trend_csv.h"
#include "monitor/trend_recording.h"
#include "resources/qt/qt_text.h"

namespace axiora {

// Written whole or not at all, by the program's one file-writing routine.
bool CTrendWnd::saveBytes(const QString& path, const QByteArray& bytes) {
    FileFailure why;
    // The view borrows the caller's bytes rather than copying them, so they have to stay alive
    // until the call returns. `why` carries the detail that goes with `result`, and the message
    // needs both.
    const FileResult result = saveFileAtomically(
        pathFromQt(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), why);
    if (result != FileResult::Done) {
        messages_.showMessage(fileMessage(result, why));
        return false;
    }
    return true;
}

// Exports what the ring holds, not what the chart shows: zoom, pause and hidden curves make no
// difference to the file.
bool CTrendWnd::exportCsv(const QString& path) {
    const std::string csv = trendCsv(ring_.samples());
    return saveBytes(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}

// The image is a grab of the chart view as it stands, encoded into memory first. A failed encoding
// therefore returns before saveBytes touches a file, and `bytes` must outlive the buffer that
// writes into it.
bool CTrendWnd::exportPng(const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!chartView_->grab().save(&buffer, "PNG")) {
        messages_.showMessage(fillText(TextId::TrendExportFailed, path.toStdString()));
        return false;
    }
    return saveBytes(path, bytes);
}

void CTrendWnd::chooseCsvFile() {
    const QString path = chooseFileToSave(this, qtText(TextId::TrendExportCsv),
                                          qtText(TextId::TrendCsvFilter), QStringLiteral("csv"));
    // An empty path means the dialog gave no file, so nothing is written. The result of the export
    // can be ignored here because a failure has already shown its message.
    if (!path.isEmpty()) {
        exportCsv(path);
    }
}

void CTrendWnd::choosePngFile() {
    const QString path = chooseFileToSave(this, qtText(TextId::TrendExportPng),
                                          qtText(TextId::TrendPngFilter), QStringLiteral("png"));
    if (!path.isEmpty()) {
        exportPng(path);
    }
}

// Without a recording object this returns false with no message; a failed start shows one.
bool CTrendWnd::startRecording(const QString& path) {
    if (recording_ == nullptr) {
        return false;
    }
    FileFailure why;
    const FileResult result = recording_->start(pathFromQt(path), why);
    // Counts from here, so that keepRecording measures a pause from the start. With 500 samples at
    // the start and 503 at the next look, it only notes 503; if the count is still 503 at the look
    // after, it saves what is pending.
    seenByRecording_ = ring_.added();
    showRecordingState();
    if (result != FileResult::Done) {
        messages_.showMessage(fileMessage(result, why));
        return false;
    }
    return true;
}

void CTrendWnd::stopRecording() {
    if (recording_ == nullptr || !recording_->running()) {
        return;
    }
    FileFailure why;
    recording_->stop(why);
    showRecordingState();
}

bool CTrendWnd::recording() const {
    return recording_ != nullptr && recording_->running();
}

// This is the label's text as showRecordingState last set it, not a fresh look at the recording.
QString CTrendWnd::recordingText() const {
    return recordStatus_->text();
}

void CTrendWnd::keepRecording() {
    if (recording_ == nullptr) {
        return;
    }
    // No reading since the last look: monitoring has paused or stopped, and the file catches up.
    if (ring_.added() == seenByRecording_) {
        recording_->savePending();
    }
    seenByRecording_ = ring_.added();
    // Refreshed on every look, since the recording takes its samples outside this window and may
    // have failed since the last one.
    showRecordingState();
}

void CTrendWnd::showRecordingState() {
    if (recording_ == nullptr) {
        recordStatus_->clear();
        return;
    }
    record_->setText(qtText(recording_->running() ? TextId::TrendStopRecording : TextId::TrendRecord));
    QString said;
    if (recording_->running()) {
        // `file()` is dereferenced only while the recording runs, so it must hold a path for as
        // long as `running()` is true.
        said = qtFillText(TextId::TrendRecordingTo,
                          QDir::toNativeSeparators(QString::fromStdString(pathText(*recording_->file()))));
    } else if (const auto& failure = recording_->failure()) {
        said = qtFillText(TextId::TrendRecordingFailed,
                          QString::fromStdString(fileMessage(failure->first, failure->second)));
    }
    // Neither running nor failed leaves `said` empty, which wipes the text of an earlier
    // recording.
    recordStatus_->setText(said);
}

void CTrendWnd::chooseRecordingFile() {
    const QString path = chooseFileToSave(this, qtText(TextId::TrendRecord), qtText(TextId::TrendCsvFilter),
                                          QStringLiteral("csv"));
    if (!path.isEmpty()) {
        startRecording(path);
    }
}

}  // namespace axiora
