// A document photo chosen by the user: whatever file it is, the program tells a
// picture from anything else before storing or showing it.
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Picture formats other than the built-in ones are plugins, found by an
    // application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const QImage foto =
        QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(datos), qsizetype(n)));
    // As the photo window shows it: scaled into its frame.
    if (!foto.isNull()) {
        const QImage vista =
            foto.scaled(QSize(80, 60).boundedTo(foto.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        volatile int ancho = vista.width();
        (void)ancho;
    }
    return 0;
}
