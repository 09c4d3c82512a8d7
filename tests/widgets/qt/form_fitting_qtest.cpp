// The form fitter on small forms measured in whatever face the machine has: a label too narrow for
// its text is widened and what lies beyond it moves along, inside its frame and past it, the frames
// keep the edge they shared and the form grows by as much; a word-wrapped text too long for its field
// pushes the rows below it down; a form whose texts fit is left as laid out; and a form too tall for
// its room gets its empty bands between rows shrunk, the rows kept in order and whole.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "widgets/qt/form_fitting.h"
#include "widgets/qt/form_group_box.h"

namespace axiora {

namespace {

const QString kCaption = QStringLiteral("Compensation");

// A frame holding a row "caption [field] unit" whose caption is `lacking` pixels too narrow, and a
// second frame below it, as wide; the form is a fixed 400 x 200.
struct RowForm {
    explicit RowForm(int lacking) {
        form = std::make_unique<QWidget>();
        frame = new CFormGroupBox(QStringLiteral("Origin"), form.get());
        below = new CFormGroupBox(QStringLiteral("Zone"), form.get());
        caption = new QLabel(kCaption, form.get());
        field = new QLineEdit(form.get());
        unit = new QLabel(QStringLiteral("pulse"), form.get());
        const int text = caption->fontMetrics().horizontalAdvance(kCaption);
        frame->setGeometry(5, 5, 300, 60);
        below->setGeometry(5, 80, 300, 60);
        caption->setGeometry(10, 30, text - lacking, 16);
        field->setGeometry(10 + text - lacking + 4, 28, 80, 20);
        unit->setGeometry(field->geometry().right() + 6, 30,
                          unit->fontMetrics().horizontalAdvance(QStringLiteral("pulse")) + 4, 16);
        form->setFixedSize(400, 200);
    }
    std::unique_ptr<QWidget> form;
    CFormGroupBox* frame;
    CFormGroupBox* below;
    QLabel* caption;
    QLineEdit* field;
    QLabel* unit;
};

}  // namespace

class FormFittingTest : public QObject {
    Q_OBJECT

  private slots:
    void aFormWhoseTextsFitIsLeftAsLaidOut() {
        RowForm row(-10);
        const QRect caption = row.caption->geometry();
        const QRect field = row.field->geometry();
        const QRect frame = row.frame->geometry();
        FormFitter(row.form.get()).fit();
        QCOMPARE(row.caption->geometry(), caption);
        QCOMPARE(row.field->geometry(), field);
        QCOMPARE(row.frame->geometry(), frame);
        QCOMPARE(row.form->size(), QSize(400, 200));
    }

    void aNarrowCaptionPushesItsRowAndItsFramesAlong() {
        // The row reaches past the frame's edge once widened: the frame and its neighbour grow.
        RowForm row(30);
        row.frame->setGeometry(5, 5, row.unit->geometry().right() + 4 - 5, 60);
        row.below->setGeometry(5, 80, row.frame->width(), 60);
        const QRect field = row.field->geometry();
        const QRect unit = row.unit->geometry();
        const int frameRight = row.frame->geometry().right();
        QVERIFY(widthShortfall(row.caption) > 0);

        FormFitter(row.form.get()).fit();
        QCOMPARE(widthShortfall(row.caption), 0);
        const int moved = row.field->x() - field.x();
        QVERIFY(moved >= 30);
        QCOMPARE(row.field->geometry(), field.translated(moved, 0));
        QCOMPARE(row.unit->geometry(), unit.translated(moved, 0));
        QCOMPARE(row.frame->geometry().right(), frameRight + moved);
        QCOMPARE(row.below->geometry().right(), row.frame->geometry().right());  // the frames keep their edge
        QCOMPARE(row.form->size(), QSize(400 + moved, 200));
        QCOMPARE(row.form->minimumSize(), row.form->maximumSize());  // a fixed form stays fixed
    }

    void aLongWrappedTextPushesTheRowsBelowDown() {
        QWidget form;
        auto* frame = new CFormGroupBox(QString(), &form);
        auto* message = new QLabel(&form);
        message->setWordWrap(true);
        auto* lamp = new QLabel(QStringLiteral("Accel"), &form);
        frame->setGeometry(5, 5, 200, 60);
        message->setGeometry(10, 10, 150, 40);
        lamp->setGeometry(10, 80, 60, 16);
        form.setFixedSize(210, 110);
        const QString longText = QStringLiteral(
            "When the start command is executed without next operation data, "
            "or position / speed teaching command is executed with the "
            "out-of-range data setting number");

        FormFitter fitter(&form);
        fitter.addTexts(message, {QStringLiteral("short"), longText});
        fitter.fit();
        message->setText(longText);
        QVERIFY2(message->heightForWidth(message->width()) <= message->height(),
                 "the longest text shows whole");
        const int lower = message->height() - 40;
        QVERIFY(lower > 0);
        QCOMPARE(frame->height(), 60 + lower);
        QCOMPARE(lamp->y(), 80 + lower);
        QCOMPARE(form.height(), 110 + lower);
    }

    void aTallFormGetsItsEmptyBandsShrunk() {
        QWidget form;
        QList<QLabel*> rows;
        for (int i = 0; i < 5; ++i) {
            auto* label = new QLabel(QStringLiteral("Row %1").arg(i), &form);
            label->setGeometry(10, 10 + 40 * i, 80, 16);
            rows << label;
        }
        form.setFixedSize(100, 210);

        compactFormHeight(&form, 500);
        QCOMPARE(form.height(), 210);  // room enough: nothing moves
        QCOMPARE(rows.last()->y(), 170);

        compactFormHeight(&form, 120);
        QCOMPARE(form.height(), 120);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i]->height(), 16);
            if (i > 0) {
                QVERIFY2(rows[i]->y() >= rows[i - 1]->geometry().bottom() + 3, "rows in order, apart");
            }
        }
        QVERIFY(rows.last()->geometry().bottom() < form.height());

        // Never below the smallest gap: a form cannot be squeezed past its rows.
        compactFormHeight(&form, 20);
        QVERIFY(form.height() >= 5 * 16);
        QVERIFY(rows.last()->geometry().bottom() < form.height());
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::FormFittingTest)
#include "form_fitting_qtest.moc"
