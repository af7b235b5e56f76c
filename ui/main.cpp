#include "main_form.h"
#include "qt_toolkit.h"

int main(int argc, char** argv)
{
    sorvane::QtToolkit toolkit(argc, argv);
    sorvane::Main main(toolkit);
    main.show();
    return toolkit.run();
}
