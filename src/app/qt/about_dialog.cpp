/*
 * Builds a modal box of fixed size in one constructor: resources first, then the child widgets,
 * then the grid that places them. OK ends the dialog through QDialog::accept.
 */
#include "app/qt/about_dialog.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/program_version.h"
#include "resources/qt/qt_resources.h"
#include "resources/qt/qt_text.h"

namespace axiora {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    ensureQtResources();
    setObjectName(QStringLiteral("100"));
    setWindowTitle(qtText(TextId::AboutCaption));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QIcon(iconPath("axiora")).pixmap(32, 32));
    auto* product = new QLabel(qtText(TextId::AboutProduct), this);
    product->setObjectName(QStringLiteral("product"));
    // A string_view need not end in a zero, so its length goes along with the pointer.
    auto* version = new QLabel(
        qtFillText(TextId::AboutVersion, QString::fromUtf8(programVersion().data(),
                                                           static_cast<qsizetype>(programVersion().size()))),
        this);
    version->setObjectName(QStringLiteral("version"));
    auto* ok = new QPushButton(qtText(TextId::AboutOk), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    // The icon spans both text rows, so its height does not push the product and version lines
    // apart.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(product, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    // The dialog takes the layout's size hint as its size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace axiora
