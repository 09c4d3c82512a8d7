// Every request the program sends, on both access paths, built whole and byte for byte.
//
// Each builder returns the complete frame as a std::vector<std::uint8_t> of exactly the frame's
// length, ready for CSerialLink::Write. Builders never fail; they take the values as given (a slot
// is written as the hex byte of its low 8 bits, an axis as its letter).
//
// Via-CPU frames (to the PLC CPU), BCC over positions 1 .. before the BCC, always present:
//   CPU identification   STX "j" BCC ETX                                               5 bytes
//   slot scan            STX "rR" "000000" "18" BCC ETX                                14 bytes
//   block read           STX "%R00" slot "0" area address length BCC ETX               18 bytes
//   block write          STX "%W00" slot "0" area "0" commit address n data... BCC ETX 2n + 20 bytes
//   operation command    STX "%C00" slot "0D" axis code P0..P6 (14 digits) BCC ETX     29 bytes
// Direct frames (to the module), no ETX, BCC over the bytes between ENQ and the BCC:
//   block read           ENQ 0x11 address length-field BCC                             10 bytes
//   block write header   ENQ 0x12 address length-field BCC                             10 bytes
//   block write data     2n hex digits, BCC of those digits                            2n + 2 bytes
//   operation header     ENQ 0x13 axis code three-characters BCC                       10 bytes
//   operation data       the characters as they are (no control byte, no BCC)
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "serial/addressing.h"

namespace axiora {

using Frame = std::vector<std::uint8_t>;

// Largest number of data bytes one via-CPU block read or write carries.
inline constexpr std::size_t kCpuBlockMax = 32;
// Number of parameter characters of a via-CPU operation command (P0..P6 as hex text).
inline constexpr std::size_t kCpuParameterDigits = 14;

// ---- via-CPU path ----

// STX "j" "6A" ETX.
Frame cpuIdentificationRequest();

// STX "rR000000" "18" "4D" ETX.
Frame slotScanRequest();

// STX "%R00" slot "0" areaCharacter address length BCC ETX; `length` bytes (at most 32) asked.
Frame cpuReadRequest(int slot, char areaCharacter, std::uint16_t address, std::uint8_t length);

// STX "%W00" slot "0" areaCharacter "0" commit address n, the n data bytes as hex text, BCC, ETX.
// `commit` is '3' or '0'; data holds at most 32 bytes (more are not sent: the frame carries the first
// 32 and says so in its length).
Frame cpuWriteRequest(int slot, char areaCharacter, char commit, std::uint16_t address,
                      std::span<const std::uint8_t> data);

// STX "%C00" slot "0D" axis code, the parameter digits, BCC, ETX. `parameterDigits` are P0..P6 as
// hex text: the 14 positions are "0" where it gives none (a shorter text fills from P0 on; a longer
// one is cut at 14). `code` is two characters.
Frame cpuOperationCommand(int slot, Axis axis, std::string_view code, std::string_view parameterDigits);

// Area-driven forms: the read or write character and the base come from the addressing table,
// `offset` is the byte offset within the area.
Frame cpuAreaReadRequest(int slot, DataArea area, std::uint16_t offset, std::uint8_t length);
Frame cpuAreaWriteRequest(int slot, DataArea area, char commit, std::uint16_t offset,
                          std::span<const std::uint8_t> data);

// The status read of an axis: STX "%R00" slot "0" "BE040" / "CE0A4" "11" BCC ETX.
Frame cpuStatusRequest(int slot, Axis axis);

// ---- direct path ----

// ENQ 0x11 address lengthField BCC.
Frame directReadRequest(std::uint16_t address, std::uint8_t lengthField);

// ENQ 0x12 address lengthField BCC: the first phase of a block write.
Frame directWriteHeader(std::uint16_t address, std::uint8_t lengthField);

// The second phase of a block write: the data bytes as hex text followed by the BCC of that text.
Frame directWriteData(std::span<const std::uint8_t> data);

// ENQ 0x13 axis code headerCharacters BCC. `code` is two characters, `headerCharacters` three.
Frame directOperationHeader(Axis axis, std::string_view code, std::string_view headerCharacters);

// The data phase of an operation command: the characters as they are.
Frame directOperationData(std::string_view characters);

// Area-driven forms: base address and length field from the addressing table.
Frame directAreaReadRequest(DataArea area, std::uint16_t offset);
Frame directAreaWriteHeader(DataArea area, std::uint16_t offset);

// ENQ 0x11 "FDAA" "02" "7F".
Frame directIdentificationRequest();

// The status read of an axis: ENQ 0x11 "FE00" / "FF00" "22" BCC.
Frame directStatusRequest(Axis axis);

}  // namespace axiora
