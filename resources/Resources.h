#pragma once

// The program's Qt resources.
//
// Usage (main and every test that shows images or loads the font), after the
// QApplication exists:
//     if (!pultraneInitResources())
//         qWarning() << "font resources missing";
//     gFont.load(QStringLiteral(":fonts/SourceHanSansCN-Bold.ttf"));
//
// Images (":/images/...") are compiled into the library. The font
// (":/fonts/SourceHanSansCN-Bold.ttf") lives in the binary resource file
// "pultrane-fonts.rcc", looked up beside the application binary and then in
// the directory named by the environment variable PULTRANE_BUILD_DIR.


// Registers the images and the font file. Returns false when the font file
// could not be found or registered (the images are registered regardless).
// Calling it again is harmless.
bool pultraneInitResources();
