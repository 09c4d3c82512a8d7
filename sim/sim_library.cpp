// Anchors the simulator library so that it exists before its first source file does.
namespace axiora::sim {
}
