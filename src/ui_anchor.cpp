// Keeps the widget library non-empty while no window has been written yet.
namespace vaz8ui_anchor
{
int present = 1;
}
