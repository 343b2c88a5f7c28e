// A tiny scene on the application shell: filled rectangles, a bitmap, a
// text line, and a square that turns green when tapped.
#include "runtime/app/Application.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

int main(int argc, char** argv) {
    // The size fixes the coordinates below and the size of the screenshot that the display test
    // reads back, 600 x 1024.
    rt::Application app(argc, argv, {"display demo", 600, 1024, 30});
    // Leaves before anything is drawn; the test that passes an absent script expects this exit
    // status.
    if (!app.ok()) return 2;
    rt::Stage& stage = app.stage();
    stage.setColor(0x202040);

    auto back = std::make_shared<rt::Sprite>();
    back->graphics().beginFill(0x3060C0);
    back->graphics().drawRect(0, 0, 600, 200);
    back->graphics().endFill();
    stage.addChild(back);

    auto red = std::make_shared<rt::Sprite>();
    red->graphics().beginFill(0xFF0000);
    red->graphics().drawRect(0, 0, 100, 100);
    red->graphics().endFill();
    red->setPosition(50, 300);
    stage.addChild(red);

    // A 4 x 4 checker of exact colours, shown at twice its size.
    auto checker = rt::BitmapData::create(4, 4, true, 0);
    // Odd sums of x and y are yellow, even ones cyan: (0,0) is 0xFF00FFFF and (1,0) is 0xFFFFFF00.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) checker->setPixel32(x, y, (x + y) % 2 ? 0xFFFFFF00 : 0xFF00FFFF);
    auto bmp = rt::Bitmap::create(checker);
    bmp->setPosition(300, 300);
    // Four pixels at scale 2 cover 300 to 307 each way, which the test reads pixel by pixel.
    bmp->setScale(2);
    stage.addChild(bmp);

    auto label = rt::TextField::create();
    label->setDefaultTextFormat(rt::TextFormat("Arial", 24, 0xFFFFFF));
    label->setAutoSize(rt::TextFieldAutoSize::LEFT);
    label->setText("Display demo");
    label->setPosition(50, 500);
    stage.addChild(label);

    auto button = std::make_shared<rt::Sprite>();
    // Clears first, so a second call replaces the old square instead of drawing on top of it.
    auto paint = [button](std::uint32_t c) {
        button->graphics().clear();
        button->graphics().beginFill(c);
        button->graphics().drawRect(0, 0, 80, 80);
        button->graphics().endFill();
    };
    paint(0x808080);
    button->setPosition(400, 700);
    // The square spans 400 to 479 and 700 to 779, so the test's scripted tap at 440,740 lands on
    // it.
    button->addEventListener(rt::EventType::CLICK, [paint](rt::Event&) { paint(0x00FF00); });
    stage.addChild(button);

    return app.run();
}
