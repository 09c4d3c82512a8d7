/*
 * Holds the texts the program shows in one constant table and hands them out by id, as they stand
 * or with values put in. The number of an id is the index of its entry, which tableIsComplete()
 * proves while the program is built, so text() needs one array access and no search. fillTexts()
 * fetches its pattern through text() and copies it into a new string, giving each placeholder the
 * next of the caller's values; fillText() does the same for a single value. The table is fixed at
 * build time, so there is nothing to initialize first and no call affects another.
 */
#include <array>
#include <utility>

#include "resources/strings.h"

namespace axiora {
namespace {

using Entry = std::pair<TextId, std::string_view>;

// The element count is deduced from the entries, so a forgotten entry makes the array shorter
// instead of leaving a blank slot at its end, and tableIsComplete() can compare the sizes. A new
// text goes at the place its id has in TextId; the headings between the entries play no part in
// the lookup. Spaces at either end, tabs and newlines belong to a text, as nothing here trims
// them. Callers supply values by position, so rewording a text has to keep the number and the
// order of its placeholders.
constexpr std::array kTable{
    Entry{TextId::TimeoutError, "A time-out error occurred"},
    Entry{TextId::NakReceived, "Received NAK from PLC.\n\tError Code : %02X"},
    Entry{TextId::FrameFormatWrong, "The format of received frame is wrong"},
    Entry{TextId::RunModeNak,
          "The positioning module is in RUN mode. \nPlease try again after switching the positioning module "
          "to the STOP mode"},
    Entry{TextId::StopModeNak,
          "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP "
          "mode."},
    Entry{TextId::CommPortCaption, "Comm Port"},
    Entry{TextId::BccEnable, "BCC Enalbe"},
    // Application shell: frame, menus, toolbar, About box
    Entry{TextId::AppTitle, "Motara"},
    Entry{TextId::DocTemplate,
          "Axiora \n\nMotara\nMotara File (*.pls)\n.pls\nMotara.Document\nMotara Document"},
    Entry{TextId::IdleStatus, " "},
    Entry{TextId::UntitledDocument, "Untitled"},
    Entry{TextId::MenuFile, "File(&F)"},
    Entry{TextId::MenuView, "View(&V)"},
    Entry{TextId::MenuComm, "Comm(&C)"},
    Entry{TextId::MenuModelSet, "Model Set(&M)"},
    Entry{TextId::MenuDataSet, "Data Set(&D)"},
    Entry{TextId::MenuHelp, "Help(&H)"},
    Entry{TextId::MenuOpen, "Open(&O)...\tCtrl+O"},
    Entry{TextId::MenuSave, "Save(&S)\tCtrl+S"},
    Entry{TextId::MenuSaveAs, "Save as(&A)..."},
    Entry{TextId::MenuPrint, "Print(&P)...\tCtrl+P"},
    Entry{TextId::MenuExit, "Exit(&X)"},
    Entry{TextId::MenuToolBar, "Tool Bar(&T)"},
    Entry{TextId::MenuStatusBar, "Status Bar(&S)"},
    Entry{TextId::MenuCommPort, "Comm. Port(&T)...\tCtrl+T"},
    Entry{TextId::MenuCommItem, "Comm. Item(&K)...\tCtrl+K"},
    Entry{TextId::MenuOnlineModelSet, "Online Model Set(&M)\tCtrl+M"},
    Entry{TextId::MenuOfflineModelSet, "Offline Model Set(&O)\tAlt+O"},
    Entry{TextId::MenuXAxisParameter, "X-Axis Parameter(&A)\tCtrl+A"},
    Entry{TextId::MenuYAxisParameter, "Y-Axis Parameter(&Z)\tAlt+Z"},
    Entry{TextId::MenuXAxisPositionData, "X-Axis Position Data(&G)\tCtrl+G"},
    Entry{TextId::MenuYAxisPositionData, "Y-Axis Position Data(&B)\tCtrl+B"},
    Entry{TextId::MenuSpeedData, "Speed Data(&S)\tAlt+S"},
    Entry{TextId::MenuAbout, "S/W Information(&A)..."},
    Entry{TextId::AboutCaption, "Axiora"},
    Entry{TextId::AboutProduct, "Axiora for Windows 95/98"},
    Entry{TextId::AboutVersion, "Version %s"},
    Entry{TextId::AboutOk, "OK"},
    // Command panel
    Entry{TextId::PanelMonAxis, "Mon Axis"},
    Entry{TextId::PanelXCheck, "X "},
    Entry{TextId::PanelYCheck, "Y "},
    Entry{TextId::PanelMonOn, "Mon On"},
    Entry{TextId::PanelCmdAxis, "CMD Axis"},
    Entry{TextId::PanelXCmd, "X Cmd"},
    Entry{TextId::PanelYCmd, "Y Cmd"},
    Entry{TextId::PanelCmdGroup, "CMD"},
    Entry{TextId::PanelJogGroup, "JOG "},
    Entry{TextId::PanelOrg, "ORG"},
    Entry{TextId::PanelAst, "AST"},
    Entry{TextId::PanelInt, "INT"},
    Entry{TextId::PanelRtp, "RTP"},
    Entry{TextId::PanelFlt, "FLT"},
    Entry{TextId::PanelStp, "STP"},
    Entry{TextId::PanelMof, "MOF"},
    Entry{TextId::PanelNm, "NM"},
    Entry{TextId::PanelRes, "RES"},
    Entry{TextId::PanelOff, "OFF"},
    Entry{TextId::PanelMpg, "MPG "},
    Entry{TextId::PanelTea, "TEA"},
    Entry{TextId::PanelVlt, "VLT"},
    Entry{TextId::PanelPre, "PRE"},
    Entry{TextId::PanelVcg, "VCG"},
    Entry{TextId::PanelOr, "OR"},
    Entry{TextId::PanelSmc, "SMC"},
    Entry{TextId::PanelIncPlus, "INC+"},
    Entry{TextId::PanelIncMinus, "INC-"},
    Entry{TextId::PanelJogHighBack, "<<"},
    Entry{TextId::PanelJogLowBack, "<"},
    Entry{TextId::PanelJogLowFwd, ">"},
    Entry{TextId::PanelJogHighFwd, ">>"},
    Entry{TextId::PanelUnitNo, "No."},
    Entry{TextId::PanelUnitPulse, "Pulse"},
    Entry{TextId::PanelUnitSpeed, "x10pps"},
    Entry{TextId::PanelUnitPercent, "x10%"},
    Entry{TextId::PanelFieldZero, "0"},
    Entry{TextId::PanelFieldOne, "1"},
    Entry{TextId::PanelTipAutoStart, "Auto Start"},
    Entry{TextId::PanelTipLinearInterpolation, "Linear Interpolation"},
    Entry{TextId::PanelTipStop, "Stop"},
    Entry{TextId::PanelTipOriginReturn, "Origin Return"},
    Entry{TextId::PanelTipFloatingPointSet, "Floating Point Set"},
    Entry{TextId::PanelTipReset, "Reset"},
    Entry{TextId::PanelTipInhibitRelease, "Inhibit Release"},
    Entry{TextId::PanelTipReturnToPosition, "Return To Position"},
    Entry{TextId::PanelTipMpgEnable, "MPG Enable"},
    Entry{TextId::PanelTipNextMove, "Next Move"},
    Entry{TextId::PanelTipMCodeOff, "M Code OFF"},
    Entry{TextId::PanelTipPositionTeaching, "Position Teaching"},
    Entry{TextId::PanelTipSpeedTeaching, "Speed Teaching"},
    Entry{TextId::PanelTipPositionPreset, "Current Position Preset"},
    Entry{TextId::PanelTipSpeedChange, "Speed Change"},
    Entry{TextId::PanelTipSpeedOverride, "Speed Override"},
    Entry{TextId::PanelTipNextStepNoSet, "Next Step No. Set"},
    Entry{TextId::PanelTipInching, "Inching"},
    Entry{TextId::PanelTipHighJogBackward, "High speed jog(backward)"},
    Entry{TextId::PanelTipLowJogBackward, "Low speed jog(backward)"},
    Entry{TextId::PanelTipHighJogForward, "High speed jog(forward)"},
    Entry{TextId::PanelTipLowJogForward, "Low speed jog(forward)"},
    // Axis monitor views
    Entry{TextId::ViewTitleX, "X Axis Monitor"},
    Entry{TextId::ViewTitleY, "Y Axis Monitor"},
    Entry{TextId::ViewPosition, "Position:"},
    Entry{TextId::ViewPulse, "pulse"},
    Entry{TextId::ViewStepNo, "Step No.:"},
    Entry{TextId::ViewSpeed, "Speed :"},
    Entry{TextId::ViewSpeedUnit, "x10pps"},
    Entry{TextId::ViewMCode, "M Code :"},
    Entry{TextId::ViewErrorCode, "Error Code:"},
    Entry{TextId::ViewErrorMsg, "Error Msg.: "},
    Entry{TextId::LampLabelAccel, "Accel"},
    Entry{TextId::LampLabelEqual, "Equal"},
    Entry{TextId::LampLabelDecel, "Decel"},
    Entry{TextId::LampLabelBusy, "Busy"},
    Entry{TextId::LampLabelCw, "CW"},
    Entry{TextId::LampLabelCcw, "CCW"},
    Entry{TextId::LampLabelDwelling, "Dwelling"},
    Entry{TextId::LampLabelJogHigh, "Jog High"},
    Entry{TextId::LampLabelJogLow, "Jog Low"},
    Entry{TextId::LampLabelEmgStop, "EMG Stop"},
    Entry{TextId::LampLabelDecelStop, "Decel Stop"},
    Entry{TextId::LampLabelOrgRtn, "ORG RTN"},
    Entry{TextId::LampLabelOrgSet, "ORG SET"},
    Entry{TextId::LampLabelOrgComp, "ORG Comp"},
    Entry{TextId::LampLabelZone1, "Zone #1"},
    Entry{TextId::LampLabelZone2, "Zone #2"},
    Entry{TextId::LampLabelZone3, "Zone #3"},
    Entry{TextId::LampLabelInhibit, "Inhibit"},
    Entry{TextId::LampLabelRept, "REPT"},
    Entry{TextId::LampLabelBacklash, "Backlash"},
    Entry{TextId::LampLabelUlmt, "ULMT"},
    Entry{TextId::LampLabelLlmt, "LLMT"},
    Entry{TextId::LampLabelMCodeOn, "M Code ON"},
    // Document file
    Entry{TextId::CannotOpenFile, "Can not open file"},
    Entry{TextId::CannotMakeFile, "Cannot make file"},
    Entry{TextId::FileTooShort, "Can not open file\nThe file is shorter than 7584 bytes."},
    Entry{TextId::NoTitle, "No title"},
    // Why a file could not be opened, made or written (the line after the message)
    Entry{TextId::FileCauseNoSuchFile, "There is no such file."},
    Entry{TextId::FileCauseNoSuchFolder, "The folder does not exist."},
    Entry{TextId::FileCauseFolder, "It is a folder, not a file."},
    Entry{TextId::FileCauseFifo, "It is a FIFO (named pipe), not a file."},
    Entry{TextId::FileCauseDevice, "It is a device, not a file."},
    Entry{TextId::FileCauseSocket, "It is a socket, not a file."},
    Entry{TextId::FileCauseNotAFile, "It is not an ordinary file."},
    Entry{TextId::FileCauseLinkLoop, "Its symbolic links lead round in a loop."},
    Entry{TextId::FileCauseDanglingLink, "It is a symbolic link to a file that does not exist."},
    Entry{TextId::FileCauseUntrustedLink,
          "The symbolic link %s belongs to another user of a folder that everyone may write: it is not "
          "followed."},
    Entry{TextId::FileCauseNoNewFiles, "The folder takes no new files."},
    Entry{TextId::FileCauseNameTooLong, "The file name is too long."},
    Entry{TextId::FileCauseAccessDenied, "Permission denied."},
    Entry{TextId::FileCauseReadOnlyFileSystem, "The file system is read-only."},
    Entry{TextId::FileCauseDiskFull, "There is no space left on the disk."},
    Entry{TextId::FileCauseSizeLimit, "The file would exceed the file size limit."},
    Entry{TextId::FileCauseTooLarge, "The file is larger than a table can be (%s bytes at most)."},
    Entry{TextId::FileCauseNoCopyElsewhere,
          "The file can only be rewritten in place, and no copy of its content could be kept in %s first: "
          "it is left as it was."},
    Entry{TextId::FileCauseContentKept,
          "The file could not be rewritten; its previous content is kept in %s."},
    Entry{TextId::FileCauseSystem, "%s."},
    // Data transfers and the batch dialog
    Entry{
        TextId::NoCommunication,
        "Can not communicate with the positioning module. \n1. Please check the power of PLC system. \n2. Is "
        "the communication cable connected correctly? \n3. Is the COM port configured correctly?"},
    Entry{TextId::CannotTransmitData, "Can not transmit data"},
    Entry{TextId::CannotReceiveData, "Can not receive data"},
    Entry{TextId::ParameterCannotTransmit, "Parameter : Can not transmit data"},
    Entry{TextId::ParameterCannotRead, "Parameter : Can not read data"},
    Entry{TextId::PositionCannotTransmit, "Position data : Can not transmit data"},
    Entry{TextId::PositionCannotReceive, "Position data : Can not receive data"},
    Entry{TextId::SpeedCannotSend, "Speed data : Can not send data"},
    Entry{TextId::SpeedCannotReceive, "Speed data : Can not receive data"},
    Entry{TextId::StatusTransmittingData, "Transmitting data…"},
    Entry{TextId::StatusReceivingData, "Receiving data…"},
    Entry{TextId::StatusTransmittingXParameters, "Transmitting X Axis parameters…."},
    Entry{TextId::StatusTransmittingYParameters, "Transmitting Y Axis parameters…."},
    Entry{TextId::StatusTransmittingXPositions, "Transmitting X Axis Position Data…"},
    Entry{TextId::StatusTransmittingYPositions, "Transmitting Y Axis Position Data…"},
    Entry{TextId::StatusReadingXPositions, "Reading X Axis Position Data …"},
    Entry{TextId::StatusReadingYPositions, "Reading Y Axis Position Data …."},
    Entry{TextId::StatusTransmittingSpeeds, "Transmitting speed data…"},
    Entry{TextId::StatusReadingSpeeds, "Reading speed data…."},
    Entry{TextId::StatusCleared, "      "},
    Entry{TextId::DataWriteCompleted, "Data write is completed"},
    Entry{TextId::DataReceivingCompleted, "Data receiving is completed"},
    Entry{TextId::DataReadingCompleted, "Data reading is completed"},
    Entry{TextId::SelectDataToTransmit, "Please select data to be transmitted"},
    Entry{TextId::SelectDataToRead, "Please select data to be read"},
    Entry{TextId::CommItemCaption, "Select data to communicate and Run"},
    Entry{TextId::CommItemXParameters, "X Axis parameter"},
    Entry{TextId::CommItemYParameters, "Y Axis parameter"},
    Entry{TextId::CommItemXPositions, "X Axis Position Data"},
    Entry{TextId::CommItemYPositions, "Y Axis Position Data"},
    Entry{TextId::CommItemSpeeds, "Speed data"},
    Entry{TextId::CommItemTransmit, "Transmit"},
    Entry{TextId::CommItemRead, "Read"},
    Entry{TextId::CommItemClose, "Close"},
    Entry{TextId::CommItemSelectAll, "Select All"},
    Entry{TextId::CommItemClearAll, "Clear All"},
    Entry{TextId::CommItemDataLabel, "Data :"},
    Entry{TextId::CommItemProgressLabel, "Progress:"},
    Entry{TextId::CommItemVerify, "Verify after write"},
    Entry{TextId::VerifyDifferences, "The module differs from the data set in %s values:"},
    Entry{TextId::VerifyDifferenceLine, "%s, %s: data set %s, module %s"},
    Entry{TextId::VerifyMoreDifferences, "... and %s more"},
    // Model detection and the Online Model Set dialog
    Entry{TextId::OnlineCaption, "Online Model Set"},
    Entry{TextId::OnlinePlcTypeGroup, "PLC Type Select"},
    Entry{TextId::OnlineTa10Ta20, "TA10, TA20"},
    Entry{TextId::OnlineTa60, "TA60"},
    Entry{TextId::OnlineLabelTa30, "TA30, TB30, TC900 "},
    Entry{TextId::OnlineLabelTa40, "TA40, TB40, TC500 "},
    Entry{TextId::OnlineLabelTc100, "TC100"},
    Entry{TextId::OnlineReadInformation, "Read Information"},
    Entry{TextId::OnlineModuleGroup, "Positioning Module"},
    Entry{TextId::OnlinePulse1, "Pulse 1"},
    Entry{TextId::OnlinePulse2, "Pulse 2"},
    Entry{TextId::OnlinePulse3, "Pulse 3"},
    Entry{TextId::OnlineAnalog, "Analog"},
    Entry{TextId::OnlineSlotGroup, "Slot"},
    Entry{TextId::OnlineSlotButton, "Slot %d"},
    Entry{TextId::OnlineOk, "OK"},
    Entry{TextId::OnlineCancel, "CANCEL"},
    Entry{TextId::CpuTextTa40, "    TA40"},
    Entry{TextId::CpuTextTa30, "    TA30"},
    Entry{TextId::CpuTextTc900, "TC900"},
    Entry{TextId::CpuTextTb30, "TB30(TC900)"},
    Entry{TextId::CpuTextTb40, "TB40(TC500)"},
    Entry{TextId::KindTextPulse1, "  Pulse 1"},
    Entry{TextId::KindTextPulse2, "  Pulse 2"},
    Entry{TextId::KindTextAnalog, "   Analog  "},
    Entry{TextId::FoundTa40Px1, "A TA40-PX1 module is found"},
    Entry{TextId::FoundM40Px2, "A M40-PX2 module is found"},
    Entry{TextId::FoundM30Px1, "A M30-PX1 module is found"},
    Entry{TextId::FoundM30Ax2, "A M30-AX2 module is found"},
    Entry{TextId::FoundM90Px2, "A M90-PX2 module is found"},
    Entry{TextId::FoundM90Px1, "A M90-PX1 module is found"},
    Entry{TextId::FoundM90Ax2, "A M90-AX2 module is found"},
    Entry{TextId::FoundM50Px1, "A M50-PX1 module is found"},
    Entry{TextId::FoundM50Px2, "A M50-PX2 module is found"},
    Entry{TextId::DetectCpuNotSupported,
          "Can not communicate with positioning module or the CPU is not supported. \n1. Please check the "
          "power of PLC system. \n2. Is the communication cable connected correctly? \n3. Is the baud rate "
          "set as 9600bps?"},
    Entry{TextId::DetectNotTa60, "Current PLC type is not TA60(A, B, or C)"},
    Entry{TextId::DetectNoSlotModule, "Can't find a Axiora Module on any slot."},
    Entry{TextId::OnlineSelectSlot,
          "1. Select Slot No.\n2. Is the communication cable connected correctly?\n3. Press the 'X', if you "
          "want to exit."},
    Entry{TextId::OnlineWrongSlot, "Wrong Slot No!"},
    Entry{TextId::OnlineSelectModule,
          "1. Is the communication cable connected correctly?\n2. Press the 'X', if you want to exit."},
    Entry{TextId::StatusCpuTa60, "    TA60"},
    Entry{TextId::StatusCpuTc100, "    TC100"},
    Entry{TextId::StatusSlot, "   Slot %d"},
    Entry{TextId::StatusVersion, "버전 : %s"},
    // Axis monitoring
    Entry{TextId::MonOff, "Mon Off"},
    Entry{TextId::StatusConnected, "   Connected"},
    Entry{TextId::StatusDisconnected, "  Disconnected"},
    Entry{TextId::MonitorTitleXOnline, "X Axis Monitor(ONLINE)"},
    Entry{TextId::MonitorTitleYOnline, "Y Axis Monitor(ONLINE)"},
    Entry{TextId::MonitorTitleXOffline, "X Axis Monitor(OFFLINE)"},
    Entry{TextId::MonitorTitleYOffline, "Y Axis Monitor(OFFLINE)"},
    Entry{TextId::JogStop, "Stop"},
    Entry{TextId::OnlineSelectionRequired,
          "Online model selection is required \nExecute online model selection in the menu"},
    Entry{TextId::NoAxisSelected, "No Axis is selected. \nPlease select one or more axes to be monitored."},
    Entry{TextId::DataWriteFailure,
          "Data write failure. \nCountermeasure : Check the PLC status and try again after cycling the "
          "power."},
    Entry{TextId::DataReadFailure,
          "Data reading failure. \nCountermeasure : The Axiora package occupies COM port. \nPlease quit and "
          "restart the Axiora package. \nCheck the PLC status, and cycle the power of PLC and try again."},
    Entry{TextId::NakDetected, "NAK massage is detected. \nCountermeasure:"},
    // Module error texts, by error text index
    Entry{TextId::ErrorText00, "Normally operating."},
    Entry{TextId::ErrorText01, "An hardware error of positioning module"},
    Entry{TextId::ErrorText02, "Watchdog error"},
    Entry{TextId::ErrorText03, "Buffer interface error"},
    Entry{TextId::ErrorText04, "External emergency stop command is executed"},
    Entry{TextId::ErrorText05, "The emergency stop command is executed."},
    Entry{TextId::ErrorText06, "hardware limit(lowest) switch signal is detected"},
    Entry{TextId::ErrorText07, "hardware limit(lowest) switch signal is detected"},
    Entry{TextId::ErrorText08, "current position exceeds soft lower address range"},
    Entry{TextId::ErrorText09,
          "current position address exceeds the soft upper or lower range when indicating current position "
          "preset value."},
    Entry{TextId::ErrorText10, "Invalid operation mode "},
    Entry{TextId::ErrorText11, "The address value of position data is out of range"},
    Entry{TextId::ErrorText12, "The dwell time is out of range (0 ~ 999)"},
    Entry{TextId::ErrorText13,
          "drive mode is incorrect under auto drive mode or under continuous drive mode."},
    Entry{TextId::ErrorText14,
          "An interpolation operation command is executed in the repetitive, constant speed, positioning "
          "constant speed operation mode."},
    Entry{TextId::ErrorText15,
          "Can not execute proportional operation when the operation mode is not single or repeat opeation "
          "mode."},
    Entry{TextId::ErrorText16, "When the simultaneous operation or interpolation start command is executed"},
    Entry{TextId::ErrorText17,
          "An EOM stop or positioning stop command is executed in the constant speed or positioning "
          "constant speed operation mode."},
    Entry{TextId::ErrorText18, "Stop command is executed during low speed origin returning"},
    Entry{TextId::ErrorText19, "Stop command is executed during JOG, Inching, RTP Operation"},
    Entry{TextId::ErrorText20,
          "stop command is executed during dwell time processing or origin compensation."},
    Entry{TextId::ErrorText21, "stop reference is issued during stop reference processing"},
    Entry{TextId::ErrorText22,
          "When the continuous operation, speed override, or speed change command is executed while the "
          "speed is varied."},
    Entry{TextId::ErrorText23,
          "Repetitive operation or speed override command is executed in the constant or positioning "
          "constant speed operation mode.  Or a speed change command is executed in the repetitive, "
          "constant speed, or positioning constant speed operation mode."},
    Entry{TextId::ErrorText24,
          "Repetitive operation command is executed other operation mode than repetitive operation mode."},
    Entry{TextId::ErrorText25,
          "Can not execute speed override or continuous operation command if the positioning module is not "
          "operating by start command."},
    Entry{TextId::ErrorText26, "A override command is executed while the override is inhibited."},
    Entry{TextId::ErrorText27,
          "When the start command is executed without next operation data, or position / speed teaching "
          "command is executed with the out-of-range data setting number"},
    Entry{TextId::ErrorText28, "A override ratio is out of range (1 ~ 15)"},
    Entry{TextId::ErrorText29, "The inposition value is out of range (-999 ~ 999)"},
    Entry{TextId::ErrorText30,
          "preset position address exceeds the soft upper or lower range when indicating current position "
          "preset value."},
    Entry{TextId::ErrorText31,
          "Start Command is not allowed in absolute mode while origin point is not detected"},
    Entry{TextId::ErrorText32, "Position teaching command is executed while the origin is not defined"},
    Entry{TextId::ErrorText33, "The speed is out of range (bias speed ~ speed limit)"},
    Entry{TextId::ErrorText34,
          "Origin returning speed is out of range (bias speed ~ speed limit) or low origin return speed is "
          "set higher than high origin return speed"},
    Entry{TextId::ErrorText35,
          "reduction speed computed by linear interpolation exceeds the permitted range."},
    Entry{TextId::ErrorText36, "Operation time is out of range (0 ~ 65535msec)"},
    Entry{TextId::ErrorText37, "reference value is given under output forbidden state."},
    Entry{TextId::ErrorText38, "Busy command is executed"},
    Entry{TextId::ErrorText39,
          "input the start, origin returning, or interpolation command while the CPU is in the STOP mode."},
    Entry{TextId::ErrorText40, "Internal arithmetic error (Divide by zero error)"},
    Entry{TextId::ErrorText41, "The converted data value is out of range"},
    Entry{TextId::ErrorText42, "Operation data that can not be compensated"},
    Entry{TextId::ErrorText43, "Synchronous operation mode error "},
    Entry{TextId::ErrorText44, "Station number setting error"},
    Entry{TextId::ErrorText45, "An error occurred at the slave axis"},
    Entry{TextId::ErrorText46, "485 communication error"},
    Entry{TextId::ErrorText47, "Invalid synchronizing axis setting"},
    Entry{TextId::ErrorText48, "The radius setting is out of range"},
    Entry{TextId::ErrorText49,
          "A stop command is executed during dwell time processing or origin compensation."},
    Entry{TextId::ErrorText50,
          "The inposition value is out of range (-999 ~ 999) or the inching setting value is out of range "
          "(1 ~ 99)"},
    Entry{TextId::ErrorText51, "start reference "},
    Entry{TextId::ErrorText52, "Operation mode is out of range (0 ~ 2)"},
    Entry{TextId::ErrorText53, "Operation mode is out of range (0 ~ 4)"},
    Entry{TextId::ErrorText54,
          "NEXT MOVE command is not allowed to reversed direction in continuous operation mode."},
    Entry{TextId::ErrorText55, "Teaching verify error"},
    Entry{TextId::ErrorText56, "Servo error"},
    Entry{TextId::ErrorText57, "Waiting error"},
    Entry{TextId::ErrorText58, "Compensation speed is 0"},
    Entry{TextId::ErrorText59, "Can not execute start command while M code is on"},
    Entry{TextId::ErrorText60, "Can not execute inching command while other axis is busy"},
    Entry{TextId::ErrorText61, "Position Adress value of Constant Speed Mode(Position)is too small"},
    Entry{TextId::ErrorText62, "Undefined Error!"},
    Entry{TextId::ErrorText63,
          "Can not execute Command NM under continuous operation mode when direction changes."},
    // Comm Port dialog: controls, and the system device chosen for each COM port
    Entry{TextId::CommPortCom1, "COM1"},
    Entry{TextId::CommPortCom2, "COM2"},
    Entry{TextId::CommPortCom3, "COM3"},
    Entry{TextId::CommPortCom4, "COM4"},
    Entry{TextId::CommPortSpeed, "Speed"},
    Entry{TextId::CommPortBaud300, "  300"},
    Entry{TextId::CommPortBaud600, "  600"},
    Entry{TextId::CommPortBaud1200, " 1200"},
    Entry{TextId::CommPortBaud2400, " 2400"},
    Entry{TextId::CommPortBaud4800, " 4800"},
    Entry{TextId::CommPortBaud9600, " 9600"},
    Entry{TextId::CommPortBaud19200, "19200"},
    Entry{TextId::CommPortBaud38400, "38400"},
    Entry{TextId::CommPortParity, "Parity"},
    Entry{TextId::CommPortParityNone, "None"},
    Entry{TextId::CommPortParityEven, "Even"},
    Entry{TextId::CommPortParityOdd, "Odd"},
    Entry{TextId::CommPortDataBits, "Data Bits"},
    Entry{TextId::CommPortDataBits7, "7 Bits"},
    Entry{TextId::CommPortDataBits8, "8 Bits"},
    Entry{TextId::CommPortStopBits, "Stop Bit(s)"},
    Entry{TextId::CommPortStopBits1, "1 Stop Bit"},
    Entry{TextId::CommPortStopBits2, "2 Stop Bits"},
    Entry{TextId::CommPortOk, "OK"},
    Entry{TextId::CommPortCancel, "Cancel"},
    Entry{TextId::CommPortDevices, "Devices"},
    // Printing: selection dialog, printing dialog, page layouts
    Entry{TextId::PrintSelectCaption, "Positioning module Print"},
    Entry{TextId::PrintSelectFileLabel, "Cur File Name:"},
    Entry{TextId::PrintSelectModuleLabel, "Positioning Module:"},
    Entry{TextId::PrintSelectDataGroup, "Print data"},
    Entry{TextId::PrintSelectXParameter, "X Axis parameter"},
    Entry{TextId::PrintSelectYParameter, "Y Axis parameter"},
    Entry{TextId::PrintSelectXPositionData, "X Axis Position Data"},
    Entry{TextId::PrintSelectYPositionData, "Y Axis Position Data"},
    Entry{TextId::PrintSelectSpeedData, "Speed data"},
    Entry{TextId::PrintSelectUnitPulse, "pulse"},
    Entry{TextId::PrintSelectUnitMm, "mm"},
    Entry{TextId::PrintSelectUnitInch, "inch"},
    Entry{TextId::PrintSelectUnitDegree, "degree"},
    Entry{TextId::PrintSelectFrom, "From"},
    Entry{TextId::PrintSelectTo, "To"},
    Entry{TextId::PrintSelectSetup, "Print Setup"},
    Entry{TextId::PrintSelectOk, "OK"},
    Entry{TextId::PrintSelectCancel, "Cancel"},
    Entry{TextId::PrintSelectToPdf, "Print to PDF..."},
    Entry{TextId::PrintNoPrinter,
          "No printer is installed.\nChoose \"Print to PDF...\" to print into a PDF file, or \"Print Setup\" "
          "to "
          "choose a printer."},
    Entry{TextId::PrintPdfCaption, "Print to PDF"},
    Entry{TextId::PrintPdfFilter, "PDF file (*.pdf)"},
    Entry{TextId::PrintPdfNotWritten, "The PDF file %s could not be written."},
    Entry{TextId::PrintPdfWritten, "Printed to %s"},
    Entry{TextId::PrintItemsNotSpecified, "Printing items are not specified. "},
    Entry{TextId::PrintStepRangeMessage, "Please enter an integer between 0 and 299."},
    Entry{TextId::ModuleType00, "[TD-900 PULSE 2 Axes]"},
    Entry{TextId::ModuleType01, "[TA30 PULSE 2 Axes]"},
    Entry{TextId::ModuleType02, "[TA30 ANALOG 2 Axes]"},
    Entry{TextId::ModuleType03, "[TA40 PULSE 1 Axis(PX1)]"},
    Entry{TextId::ModuleType04, "[TA40 PULSE 2 Axes(PX2)]"},
    Entry{TextId::ModuleType05, "[TA50 PULSE 1 Axis]"},
    Entry{TextId::ModuleType06, "[TB30 PULSE 2 Axes]"},
    Entry{TextId::ModuleType07, "[TB30 ANALOG 2 Axes]"},
    Entry{TextId::ModuleType08, "[TB40 PULSE 1 Axis(PX1)]"},
    Entry{TextId::ModuleType09, "[TB50 PULSE 1 Axis]"},
    Entry{TextId::ModuleType10, "[TB40 PULSE 2 Axes(PX2)]"},
    Entry{TextId::ModuleType11, "[TA40 PULSE 2 Axes(PX3)]"},
    Entry{TextId::ModuleType12, "[TB40 PULSE 2 Axes(PX3)]"},
    Entry{TextId::ModuleType13, "[TA60 PULSE 2 Axes]"},
    Entry{TextId::ModuleType14, "[PULSE 1 Axis]"},
    Entry{TextId::ModuleType15, "[PULSE 2 Axes축]"},
    Entry{TextId::ModuleType16, "[ANALOG]"},
    Entry{TextId::PrintingCaption, "Now printing !"},
    Entry{TextId::PrintingSelectedData, "Printing data you selected"},
    Entry{TextId::PrintingWait, "Wait for a moment..."},
    Entry{TextId::PrintingCancel, "Cancel"},
    Entry{TextId::PageHeaderModule, "Positioning Module"},
    Entry{TextId::PageHeaderFileName, "File Name"},
    Entry{TextId::PageHeaderItem, "Print item"},
    Entry{TextId::PrintTitleXParameter, "X axis Parameter"},
    Entry{TextId::PrintTitleYParameter, "Y axis Parameter"},
    Entry{TextId::PrintTitleXPosition, "X axis Position data"},
    Entry{TextId::PrintTitleYPosition, "Y axis Position data"},
    Entry{TextId::PrintTitleSpeed, "Speed data"},
    Entry{TextId::ParamHeaderItem, "Item"},
    Entry{TextId::ParamHeaderValue, "Value"},
    Entry{TextId::ParamHeaderRange, "Range(unit)"},
    Entry{TextId::ParamAccelerationTime, "Acceleration time"},
    Entry{TextId::ParamDecelerationTime, "Deceleration time"},
    Entry{TextId::ParamBacklash, "Backlash compensation"},
    Entry{TextId::ParamBiasSpeed, "Bias speed"},
    Entry{TextId::ParamUpperLimit, "S/W upper limit"},
    Entry{TextId::ParamLowerLimit, "S/W lower limit"},
    Entry{TextId::ParamSpeedLimit, "Speed limit"},
    Entry{TextId::ParamPassTime, "Position passing time"},
    Entry{TextId::ParamOutputType, "output type"},
    Entry{TextId::ParamRotateDirection, "Rotate direction"},
    Entry{TextId::ParamMCodeMode, "M code Mode"},
    Entry{TextId::ParamHighSpeedJog, "High speed jog"},
    Entry{TextId::ParamLowSpeedJog, "Low speed jog"},
    Entry{TextId::ParamOriginMethod, "Processing method of origin return"},
    Entry{TextId::ParamOriginDirection, "Origin returning direction "},
    Entry{TextId::ParamOriginCompensation, "Origin compensation value"},
    Entry{TextId::ParamOriginHighSpeed, "High speed origin return"},
    Entry{TextId::ParamOriginLowSpeed, "Low speed origin return"},
    Entry{TextId::ParamOriginAddress, "Origin return address"},
    Entry{TextId::ParamOriginDwell, "Origin returning dwell time"},
    Entry{TextId::ParamZone1Start, "ZONE #1 ON start point"},
    Entry{TextId::ParamZone1End, "ZONE #1 ON end point"},
    Entry{TextId::ParamZone2Start, "ZONE #2 ON start point"},
    Entry{TextId::ParamZone2End, "ZONE #2 ON end point"},
    Entry{TextId::ParamZone3Start, "ZONE #3 ON position"},
    Entry{TextId::ParamZone3End, "ZONE #3 ON end point"},
    Entry{TextId::RangeTime, "1 ~ 999 x10ms"},
    Entry{TextId::RangeBacklash, "0 ~ 999 pulse"},
    Entry{TextId::RangeBiasSpeed, "0 ~ 20000 pps"},
    Entry{TextId::RangeUpperLimit, "+ 16744447 pulse"},
    Entry{TextId::RangeLowerLimit, "- 16744447 pulse"},
    Entry{TextId::RangeSpeed20000, "1 ~ 20000 pps"},
    Entry{TextId::RangeDwell, "0 ~ 999x10ms"},
    Entry{TextId::RangeOutputType, "B type,A type"},
    Entry{TextId::RangeDirection, "forward rotation, backward rotation"},
    Entry{TextId::RangeMCodeMode, "With,After,No"},
    Entry{TextId::RangeSpeed10000, "1 ~ 10000 pps"},
    Entry{TextId::RangeCompensation, "+- 999 pulse"},
    Entry{TextId::RangeAddress, "+- 16744447 pulse"},
    Entry{TextId::ValueAType, "A type"},
    Entry{TextId::ValueBType, "B type"},
    Entry{TextId::ValueBackward, "backward rotation"},
    Entry{TextId::ValueForward, "forward rotation"},
    Entry{TextId::ValueMCodeWith, "With"},
    Entry{TextId::ValueMCodeAfter, "After"},
    Entry{TextId::ValueMCodeNo, "No"},
    Entry{TextId::ValueOrigin0, "Return after a origin L/S detection"},
    Entry{TextId::ValueOrigin1, "Immediate return with detecting origin L/S"},
    Entry{TextId::ValueOrigin2, "Return when no origin L/S"},
    Entry{TextId::ValueOrigin3, "Return in case of no Z phase"},
    Entry{TextId::StepHeaderStepNo, "Step No."},
    Entry{TextId::StepHeaderCoordinates, "Coordinates"},
    Entry{TextId::StepHeaderOverride, "Override"},
    Entry{TextId::StepHeaderMethod, "Op. Method"},
    Entry{TextId::StepHeaderValid, "Invalid/Valid"},
    Entry{TextId::StepHeaderMode, "Op. Mode"},
    Entry{TextId::StepHeaderAddress, "Address"},
    Entry{TextId::StepHeaderMCode, "M Code"},
    Entry{TextId::StepHeaderSpeedNo, "Speed No."},
    Entry{TextId::StepHeaderDwell, "Dwell"},
    Entry{TextId::StepIncremental, "Incremental"},
    Entry{TextId::StepAbsolute, "Absolute"},
    Entry{TextId::StepOverrideEnable, " Enable  "},
    Entry{TextId::StepOverrideDisable, " Disable "},
    Entry{TextId::StepEnd, "End"},
    Entry{TextId::StepContinue, "Continue"},
    Entry{TextId::StepValid, "Valid"},
    Entry{TextId::StepInvalid, "Invalid"},
    Entry{TextId::StepMode0, "single"},
    Entry{TextId::StepMode1, "repeat"},
    Entry{TextId::StepMode2, "auto"},
    Entry{TextId::StepMode3, "cont"},
    Entry{TextId::StepMode4, "const"},
    Entry{TextId::StepMode5, "const(pos)"},
    Entry{TextId::StepMode6, "Single operation"},
    Entry{TextId::StepMode7, "Linear interpolated opr"},
    Entry{TextId::SpeedHeaderStepNo, "Step No."},
    Entry{TextId::SpeedHeaderData, "Data"},
    // Position data and speed data editors
    Entry{TextId::GridWrite, "Write"},
    Entry{TextId::GridRead, "Read"},
    Entry{TextId::GridOk, "O K"},
    Entry{TextId::GridCancel, "Cancel"},
    Entry{TextId::GridUndo, "Undo\tCtrl+Z"},
    Entry{TextId::GridRedo, "Redo\tCtrl+Y"},
    Entry{TextId::GridImportCsv, "Import CSV..."},
    Entry{TextId::GridExportCsv, "Export CSV..."},
    Entry{TextId::GridCsvFilter, "CSV file (*.csv)"},
    Entry{TextId::NotSupportedOffline, "Not supported in Off-line state."},
    Entry{TextId::PositionCaption, "X Axis Position Data(Pulse]"},
    Entry{TextId::PositionHeaderStepNo, "Step No."},
    Entry{TextId::PositionHeaderCoordinates, "Coordinates"},
    Entry{TextId::PositionHeaderOverride, "Over\r\nride\r\n"},
    Entry{TextId::PositionHeaderMethod, "Op. Method"},
    Entry{TextId::PositionHeaderValidity, "Invalid/Valid"},
    Entry{TextId::PositionHeaderMode, "Op. Mode"},
    Entry{TextId::PositionHeaderAddress, "Address"},
    Entry{TextId::PositionHeaderMCode, "M Code"},
    Entry{TextId::PositionHeaderSpeedNo, "Speed No."},
    Entry{TextId::PositionHeaderDwell, "Dwell\r\n(x10ms)\r\n"},
    Entry{TextId::PositionChoicesCoordinates, "abs\ninc\n"},
    Entry{TextId::PositionChoicesOverride, "dis\r\nen\r\n"},
    Entry{TextId::PositionChoicesMethod, "cont\r\nend\r\n"},
    Entry{TextId::PositionChoicesValidity, "invalid\r\nvalid\r\n"},
    Entry{TextId::PositionChoicesMode, "single\r\nrepeat\r\nauto\r\ncont\r\nconst\r\nconst(pos)\r\n"},
    Entry{TextId::PositionModeException, "exception error"},
    Entry{TextId::PositionSendModeException, "exception error in position send"},
    Entry{TextId::PositionAddressOutOfRange,
          "Position Address out of range. (range:-16744447 ~ 16744447). Step number is %d."},
    Entry{TextId::PositionMCodeOutOfRange,
          "M Code out of range. (range:0 ~ 255) Wrong set step number is %d."},
    Entry{TextId::PositionSpeedNoOutOfRange,
          "Speed No. out of range. (range:0 ~ 127) Wrong set step number is %d."},
    Entry{TextId::PositionDwellOutOfRange,
          "Dwell Time out of range. (range:0 ~ 999) Wrong set step number is %d."},
    Entry{TextId::PositionSettingCompleted, "Position address setting is completed."},
    Entry{TextId::SpeedCaption, "Speed data(Unit:10pps)"},
    Entry{TextId::SpeedOutOfRange, "Speed data out of range. (range:0 ~20000) Wrong speed data is %d"},
    Entry{TextId::SpeedSetupCompleted, "Speed data setup completed."},
    // Simulator (axiora-sim and the programs that run on the simulated PLC)
    Entry{TextId::SimOptionsHelp,
          "Options of the simulated PLC and its positioning module:\n"
          "  --module KIND        the module: ta40-px1, m40-px2, m30-px1, m30-ax2, m90-px2,\n"
          "                       m90-px1, m90-ax2, m50-px1, m50-px2 (default), or any two\n"
          "                       identification characters (an unknown pair, e.g. 99)\n"
          "  --module-version XY  the module's two version characters (default 21)\n"
          "  --cpu KIND           the PLC CPU: ta60 (default, code 5F), tc100 (code 3A), or any\n"
          "                       two characters\n"
          "  --cpu-version XY     the CPU's two version characters (default 10)\n"
          "  --slots LIST         the slots 0..11 that hold a module, e.g. 0,3 (default 0), or\n"
          "                       none; the direct path reaches the first of them\n"
          "  --path PATH          the access path answered: direct, cpu or both (default both)\n"
          "  --run                the PLC is in RUN: block reads and writes are refused with NAK\n"
          "  --inhibit            the outputs start inhibited (until Inhibit Release)\n"
          "  --origin-set         the axes start with their origin found\n"
          "  --sample-data        start with a small program of position steps and speeds\n"
          "  --fault WHEN:WHAT[:VALUE]\n"
          "                       a fault (repeatable; they strike in the order given)\n"
          "      WHEN  a request number (1 is the first request; a data phase counts as one),\n"
          "            a request kind, or all; a kind or all may end in *N to strike N times:\n"
          "            id, cpu-id, slot-scan, status, read, write, write-data, command,\n"
          "            command-data, unknown (for example status*2)\n"
          "      WHAT  no-reply; nak[:CODE] (error code in hex, default 33); stray[:N] (N stray\n"
          "            bytes before the reply, default 3); cut[:N] (only the first N bytes,\n"
          "            default half); no-eot; garbage[:N] (the reply body as N bytes of noise);\n"
          "            wrong-tag[:C] (default ?); slow[:MS] (MS ms before each byte, default 20)\n"
          "  --line-rate          pace both directions byte by byte at the baud rate: a request\n"
          "                       is taken once its last byte has crossed, its reply follows\n"
          "                       after a turnaround delay\n"
          "  --baud N             the baud rate for --line-rate (default: that of the line)\n"
          "  --turnaround MS      the delay before each reply with --line-rate (default 3)\n"
          "  --trace              show every request and reply in hex and printable form\n"
          "  -h, --help           show this text\n"
          "  -V, --version        show the program's version"},
    Entry{TextId::SimConsoleHelp,
          "While it runs, axiora-sim takes commands on its standard input, one a line:\n"
          "  run | stop           switch the PLC to RUN or STOP\n"
          "  fault WHEN:WHAT[:VALUE]\n"
          "                       add a fault (as --fault)\n"
          "  clear                remove every fault\n"
          "  quit                 end the simulator (as Ctrl+C does)"},
    Entry{TextId::SimUsage, "Usage: axiora-sim [OPTION]..."},
    Entry{TextId::SimExitStatus,
          "Exit status:\n"
          "  0                    it was ended (Ctrl+C, SIGTERM or quit)\n"
          "  1                    the pseudo-terminal could not be made or served\n"
          "  2                    a usage error"},
    Entry{TextId::SimUnknownOption, "Unknown option: %s"},
    Entry{TextId::SimMissingValue, "The option %s needs a value"},
    Entry{TextId::SimBadValue, "Invalid option value: %s"},
    Entry{TextId::SimPtyFailed, "Can not open a pseudo-terminal: %s"},
    Entry{TextId::SimConsoleUnknown, "Unknown command: %s"},
    Entry{TextId::SimModeRun, "The PLC is in RUN mode"},
    Entry{TextId::SimModeStop, "The PLC is in STOP mode"},
    Entry{TextId::SimFaultAdded, "Fault added: %s"},
    Entry{TextId::SimFaultsCleared, "All faults cleared"},
    // Application shell: command line
    Entry{
        TextId::MainUsage,
        "Usage: axiora [--smoke] [--trace | --trace-file FILE] [--simulate [simulator options]] [file.pls]\n"
        "  or:  axiora -h | --help | -V | --version\n"
        "\n"
        "Options:\n"
        "  --smoke              quit once the main window is shown (exit status 0)\n"
        "  --trace              write every request and reply to standard error\n"
        "  --trace-file FILE    write them to FILE\n"
        "  --simulate           run on the built-in simulated module; the simulator options below follow it\n"
        "  -h, --help           show this text\n"
        "  -V, --version        show the program's version"},
    Entry{TextId::MainExitStatus,
          "Exit status:\n"
          "  0                    the program was closed\n"
          "  1                    its main window could not be made, or the file given could not be opened\n"
          "  2                    a usage error"},
    Entry{TextId::MainUnknownOption, "axiora: unknown option %s"},
    // Offline Model Set dialog
    Entry{TextId::OfflineCaption, "Offline Model Set"},
    Entry{TextId::OfflineModuleGroup, "Select Positioning Module"},
    Entry{TextId::OfflinePulse1, "Pulse 1"},
    Entry{TextId::OfflinePulse2, "Pulse 2"},
    Entry{TextId::OfflinePulse1Models, "TA40, TB40, TC500"},
    Entry{TextId::OfflinePulse2ModelsA, "TA10, TA20, TA30, TA40"},
    Entry{TextId::OfflinePulse2ModelsB, "TB30, TB40, TC900"},
    Entry{TextId::OfflinePulse2ModelsC, "TA60, TC100, TC500"},
    Entry{TextId::OfflineOk, "OK"},
    Entry{TextId::OfflineCancel, "Cancel"},
    // Document file dialogs
    Entry{TextId::DocFileFilter, "PulseFile (*.pls)"},
    // Axis parameter editor
    Entry{TextId::ParamEditCaption, "X Axis Parameter set(PULSE)"},
    Entry{TextId::ParamEditAccelTime, "Accel. Time"},
    Entry{TextId::ParamEditBacklash, "Backlash   "},
    Entry{TextId::ParamEditBiasSpeed, "Bias Speed"},
    Entry{TextId::ParamEditDecelTime, "Decel. Time"},
    Entry{TextId::ParamEditJogGroup, "Jog Speed"},
    Entry{TextId::ParamEditJogHigh, "High"},
    Entry{TextId::ParamEditJogLow, "Low"},
    Entry{TextId::ParamEditSpeedLimit, "Speed Limit"},
    Entry{TextId::ParamEditLowerLimit, "Lower Limit"},
    Entry{TextId::ParamEditMCodeGroup, "M Code Mode"},
    Entry{TextId::ParamEditMCodeWith, "With"},
    Entry{TextId::ParamEditMCodeAfter, "After"},
    Entry{TextId::ParamEditMCodeNone, "None"},
    Entry{TextId::ParamEditOriginGroup, "Origin Return Method"},
    Entry{TextId::ParamEditOriginMethod0, "after Near Zero signal 'On'"},
    Entry{TextId::ParamEditOriginMethod1, "after Near Zero signal 'On' and 'Off'"},
    Entry{TextId::ParamEditOriginMethod2, "by Near Zero signal and Limit signal"},
    Entry{TextId::ParamEditOriginMethod3, "by Near Zero signal only"},
    Entry{TextId::ParamEditPassTime, "Pass Time"},
    Entry{TextId::ParamEditOriginAddress, "Address"},
    Entry{TextId::ParamEditOriginDirection, "Direction"},
    Entry{TextId::ParamEditForward, "Forward"},
    Entry{TextId::ParamEditBackward, "Backward"},
    Entry{TextId::ParamEditDwellTime, "Dwell Time"},
    Entry{TextId::ParamEditHighSpeed, "High Speed"},
    Entry{TextId::ParamEditLowSpeed, "Low Speed"},
    Entry{TextId::ParamEditUpperLimit, "Upper Limit"},
    Entry{TextId::ParamEditZoneGroup, "Zone Setup"},
    Entry{TextId::ParamEditZone1, "Zone #1"},
    Entry{TextId::ParamEditZone2, "Zone #2"},
    Entry{TextId::ParamEditZone3, "Zone #3"},
    Entry{TextId::ParamEditOnBegin, "ON Begin"},
    Entry{TextId::ParamEditOnEnd, "ON End"},
    Entry{TextId::ParamEditZoneRange, "Range:- 16,744,447~+16,744,447 pulse]"},
    Entry{TextId::ParamEditRotationGroup, "Rotation "},
    Entry{TextId::ParamEditOutputGroup, "Output Dir."},
    Entry{TextId::ParamEditBType, "B Type"},
    Entry{TextId::ParamEditAType, "A Type"},
    Entry{TextId::ParamEditCompensation, "Compensation"},
    Entry{TextId::ParamEditUnitTime, "x10ms"},
    Entry{TextId::ParamEditUnitPulse, "pulse"},
    Entry{TextId::ParamEditUnitSpeed, "x10pps"},
    Entry{TextId::ParamEditWrite, "Write"},
    Entry{TextId::ParamEditRead, "Read"},
    Entry{TextId::ParamEditOk, "OK"},
    Entry{TextId::ParamEditCancel, "Cancel"},
    Entry{TextId::ParamEditCompleted, "Parameter setting is completed."},
    Entry{TextId::ParamEditZone1Error,
          "Setting Zone #1, end point of ON state must bigger than or equal with the start point of OFF "
          "state"},
    Entry{TextId::ParamEditZone2Error,
          "Setting Zone #2, end point of ON state must bigger than or equal with the start point of OFF "
          "state"},
    Entry{TextId::ParamEditZone3Error,
          "Setting Zone #3, end point of ON state must bigger than or equal with the start point of OFF "
          "state"},
    Entry{TextId::ParamEditRangePrompt, "Please enter an integer between %s."},
    // Operation commands
    Entry{TextId::OperationModeError, "Operation Mode Error"},
    Entry{TextId::MonitoringNotStarted, "Monitoring not started  \nTry again after starting monitor."},
    Entry{TextId::NoYAxisCommand, "No Y-Axis operation command is available during monitoring X-Axis. \","},
    Entry{TextId::NoXAxisCommand, "No X-Axis operation command is available during monitoring Y-Axis. "},
    Entry{TextId::M40Px1NotSupported, "The M40-PX1 does not support this command "},
    Entry{TextId::M60Px1NotSupported, "The M60-PX1 does not support this command "},
    Entry{TextId::InterpolationOnYAxis,
          "Linear Interpolation is prohibited under Y-axis Order mode.\nRun this Command under X-axis "
          "Order moder."},
    Entry{TextId::OnlyBusyOff, "Only available during BUSY OFF "},
    Entry{TextId::OnlyBusyOn, "Only available during BUSY ON "},
    Entry{TextId::InvalidPositionField,
          "Invalid PAR setting  \nInput an integer in the range of -16744447 ~ 16744447  \nPlease check "
          "if  characters other than numbers are included. "},
    Entry{TextId::InvalidTeachStep,
          "Invalid TEA value. \nInput an integer in the range of 0 ~ 299. \nPlease check if characters "
          "other than numbers are included. "},
    Entry{TextId::InvalidSpeedTeachStep,
          "Invalid value  \nPlease input an integer in the range of 0 ~ 127. \nPlease check characters "
          "other than numbers are included. "},
    Entry{TextId::InvalidSpeedTeachSpeed,
          "Invalid VLT setting  \nInput an integer in the range of 1 ~ 20000. \nPlease check if characters "
          "other than numbers are included. "},
    Entry{TextId::InvalidSpeedChange,
          "Invalid value  \nPlease input an integer in the range of 1 ~ 20000. \nPlease check characters "
          "other than numbers are included. "},
    Entry{TextId::InvalidNextStep,
          "Invalid value  \nPlease input an integer in the range of 0 ~ 299. \nPlease check characters "
          "other than numbers are included. "},
    Entry{TextId::InvalidOverride,
          "Invalid value  \nPlease input an integer in the range of 1 ~ 15. \nPlease check characters "
          "other than numbers are included. "},
    Entry{TextId::InvalidInching,
          "Invalid value  \nPlease input an integer in the range of 1 ~ 99. \nPlease check characters "
          "other than numbers are included. "},
    Entry{TextId::CommandReadFailure1,
          "Data reading failure. \nCountermeasure : Check the PLC status and try again after cycling the "
          "power."},
    Entry{TextId::CommandTransmissionFailure,
          "Data transmission failure. \nCountermeasure : Please check the status of PLC, and try again "
          "after cycling the power"},
    Entry{TextId::CommandReadFailure2,
          "Data reading failure. \nCountermeasure : Check the status of PLC, and try again after cycling "
          "the power"},
    Entry{TextId::CommandReadFailure3,
          "Data reading failure  \nCountermeasure : Please check the PLC status and try again after "
          "cycling the power"},
    Entry{TextId::CommandTransmissionFailure4,
          "Data transmission failure  \nCountermeasure : Please check the status of PLC, and try again "
          "after cycling the power"},
    Entry{TextId::CommandReceivingFailure4,
          "Data receiving failure  \nCountermeasure : Please check the status of PLC, and try again after "
          "cycling the power"},
    Entry{TextId::CommandTransmittingFailure5,
          "Data transmitting failure. \nCountermeasure : Check the status of PLC, and try again after "
          "cycling the power"},
    Entry{TextId::CommandReadFailureCable,
          "Data reading failure. \nCountermeasure : Please check the status of PLC (cable connecton), and "
          "try again after cycling the power"},
    Entry{TextId::CommandReadFailure7,
          "Data reading failure \nCountermeasure : Please check the status of PLC, and try again after "
          "cycling the power"},
    // Command-line tool (axiora-cli) and the CSV form of the tables
    // The help of axiora-cli: the whole of it is these blocks in order; a command's own help is its
    // block with the connection options (where it talks to a module), the items and the exit statuses.
    Entry{TextId::CliUsageSynopsis,
          "Usage: axiora-cli [CONNECTION] COMMAND [ARGS]\n"
          "  or:  axiora-cli help [COMMAND] | COMMAND --help | -h | --help | -V | --version"},
    Entry{TextId::CliCommandSynopsis, "Usage: axiora-cli %s"},
    Entry{TextId::CliUsageConnection,
          "CONNECTION (for detect, read, write, monitor, command, scan):\n"
          "  --device PATH        serial device to open: /dev/ttyUSB0, COM3, a pseudo-terminal ...,\n"
          "                       or a device server: rfc2217://HOST:PORT, tcp://HOST:PORT; given several\n"
          "                       times, detect, read, write and monitor run on each at once (-o with\n"
          "                       {device} in its name, or a folder)\n"
          "  --port N             COM port 1..4, mapped to a device as the program's settings map it "
          "(default: the profile's port)\n"
          "  --simulate           use the built-in simulated module instead of a device\n"
          "  --path direct|cpu    access path (default: direct)\n"
          "  --slot K             slot 0..11 of the module on the cpu path (default: the one slot the slot "
          "scan finds;\n"
          "                       with several, a command other than detect fails and names them; detect "
          "prints them all)\n"
          "  --trace              write every request and reply, with its meaning, to standard error\n"
          "  --trace-file FILE    write them to FILE"},
    Entry{TextId::CliUsageCommands, "COMMANDS:"},
    Entry{TextId::CliUsageOneCommand, "COMMAND:"},
    Entry{TextId::CliHelpDetect,
          "  detect [--json]                          identify the module and print what was found"},
    Entry{TextId::CliHelpRead,
          "  read ITEM... -o OUT.pls [--base IN.pls]  read the items from the module into the data set "
          "(IN.pls, or the defaults)\n"
          "                                           and save it as OUT.pls"},
    Entry{TextId::CliHelpWrite,
          "  write IN.pls ITEM... [--verify]          transmit the items of IN.pls; --verify reads each item "
          "back and compares"},
    Entry{TextId::CliHelpMonitor,
          "  monitor X|Y|XY [--count N] [--json|--csv]\n"
          "                                           monitor the axes (200 ms a tick) for N exchanges, or "
          "until interrupted;\n"
          "                                           --json: one JSON object a reading, --csv: CSV samples\n"
          "                                           (time,clock,axis,position,step,speed,mcode,error)"},
    Entry{TextId::CliHelpCommand,
          "  command NAME [VALUE...] [--axis X|Y]     send one operation command by its button text (axis "
          "default X):\n"
          "                                           AST INT STP ORG FLT RES OFF RTP MPG NM MOF PRE SMC OR "
          "TEA VLT VCG INC- INC+ << < > >>\n"
          "                                           values in the panel's order: PRE position; SMC step; "
          "OR ratio; TEA step position;\n"
          "                                           VLT step speed; VCG speed; INC- and INC+ amount"},
    Entry{TextId::CliHelpNew,
          "  new -o OUT.pls                           write a data set with the defaults"},
    Entry{TextId::CliHelpShow,
          "  show IN.pls [ITEM...] [--json]           print the data set (--format text|json: the same)"},
    Entry{TextId::CliHelpExport,
          "  export IN.pls ITEM -o OUT.csv            ITEM xpos, ypos or speed as CSV"},
    Entry{
        TextId::CliHelpImport,
        "  import IN.pls ITEM FROM.csv -o OUT.pls [--partial]\n"
        "                                           replace that table of IN.pls with the CSV and save it "
        "as OUT.pls;\n"
        "                                           the CSV holds every step (speed), or with --partial the "
        "ones to change"},
    Entry{TextId::CliHelpScan,
          "  scan [--json]                            try every serial port of the system (and each --device "
          "given)\n"
          "                                           on both paths and list what answered on each"},
    Entry{TextId::CliHelpPrint,
          "  print IN.pls -o OUT.pdf [ITEM...] [--x-steps A-B] [--y-steps A-B]\n"
          "                                           render the printed pages of the items (default xparam; "
          "steps 0-15) to a PDF"},
    Entry{TextId::CliUsageItems, "ITEM: xparam yparam xpos ypos speed, or all"},
    Entry{TextId::CliUsageStandardStreams,
          "A file named - is the standard input, or for -o the standard output."},
    Entry{TextId::CliUsageExitStatus,
          "Exit status:\n"
          "  0                    the operation completed\n"
          "  1                    it did not (the message says why)\n"
          "  2                    a usage error"},
    Entry{TextId::CliUsageError, "%s\nRun \"axiora-cli --help\" for the syntax."},
    Entry{TextId::CliNoCommand, "No command given"},
    Entry{TextId::CliUnknownCommand, "Unknown command: %s"},
    Entry{TextId::CliUnknownOption, "Unknown option: %s"},
    Entry{TextId::CliOptionNotHere, "The option %s does not belong to this command"},
    Entry{TextId::CliMissingValue, "The option %s needs a value"},
    Entry{TextId::CliBadValue, "Invalid value: %s"},
    Entry{TextId::CliMissingArgument, "Missing argument: %s"},
    Entry{TextId::CliExtraArgument, "Unexpected argument: %s"},
    Entry{TextId::CliUnknownItem, "Unknown item: %s (items: xparam yparam xpos ypos speed, or all)"},
    Entry{TextId::CliNotATable, "Not a table: %s (xpos, ypos or speed)"},
    Entry{TextId::CliUnknownOperation, "Unknown operation command: %s"},
    Entry{TextId::CliValueCount, "Wrong number of values for %s"},
    Entry{TextId::CliConnectionConflict, "Use only one of --device, --port and --simulate"},
    Entry{TextId::CliFormatConflict, "The options %s and %s ask for different outputs: use one"},
    Entry{TextId::CliOpenNotFound, "Can not open %s: no such device"},
    Entry{TextId::CliOpenInUse, "Can not open %s: it is in use by another program"},
    Entry{TextId::CliOpenPermission, "Can not open %s: permission denied"},
    Entry{TextId::CliOpenPermissionGroup,
          "Can not open %s: permission denied (the device belongs to the group %s: add the user to it, "
          "e.g. \"sudo adduser $USER %s\", and log in again)"},
    Entry{TextId::CliOpenFailed, "Can not open %s"},
    Entry{TextId::CliFileProblem, "%s: %s"},
    Entry{TextId::CliItemNotAvailable, "The module has one axis: %s is not available"},
    Entry{TextId::CliSeveralSlots, "Positioning modules were found in slots %s: choose one with --slot"},
    Entry{TextId::CliSlotEmpty, "No positioning module was found in slot %s"},
    Entry{TextId::CliReadIncomplete, "The read did not complete: %s was not written"},
    Entry{TextId::CliWriteIncomplete, "The write did not complete"},
    Entry{TextId::CliVerifyDifference, "%s: the module differs from the data set at byte %s"},
    Entry{TextId::CliVerified, "Verified: the module holds the data written"},
    Entry{TextId::CliCannotWriteFile, "Can not write %s"},
    Entry{TextId::CliCannotReadFile, "Can not read %s"},
    Entry{TextId::CliCannotWriteOutput, "Can not write the standard output"},
    Entry{TextId::CliMonitorLine, "%s  position %s  step %s  speed %s  M code %s  error %s  %s  [%s]"},
    Entry{TextId::CliPrintProgramMissing, "Can not print: %s, which draws the pages, does not start"},
    Entry{TextId::CliPrintProgramCrashed, "Can not print: %s, which draws the pages, crashed (%s)"},
    Entry{TextId::CliQtToolMissing,
          "Can not run the command: %s, which reaches the profile and the system's ports, does not start"},
    Entry{TextId::CsvWrongHeader, "The first line is not the header \"%s\""},
    Entry{TextId::CsvWrongFieldCount, "Line %d does not hold the fields of the header"},
    Entry{TextId::CsvBadStepNumber, "Line %d does not begin with a step number from 0 to 299"},
    Entry{TextId::CsvBadSpeedNumber, "Line %d does not begin with a speed number from 0 to 127"},
    Entry{TextId::CsvRepeatedNumber, "Line %d repeats the number of an earlier line"},
    Entry{TextId::CsvBadChoice,
          "Line %d: coordinates, override, method, valid and mode take only the words abs/inc, "
          "dis/en, cont/end, invalid/valid and single/repeat/auto/cont/const/const(pos)"},
    Entry{TextId::CsvMissingStep,
          "Step %d has no line: a table file holds every step from 0 to 299 (or, imported as partial, "
          "the steps to change)"},
    Entry{TextId::CsvMissingSpeed,
          "Speed number %d has no line: a table file holds every speed number from 0 to 127 (or, imported "
          "as partial, the speeds to change)"},
    // Keeping the user's work, and how an operation ended
    Entry{TextId::AskSaveChanges,
          "The data set has changed since it was last opened or saved.\nSave the changes?"},
    Entry{TextId::AskStoreGridEdits, "The grid holds changes that are not stored with O K.\nStore them?"},
    Entry{TextId::AskResetDataSet,
          "Changing the module kind resets the data set: every parameter returns to its default, and all "
          "position data and speed data are cleared.\nReset the data set?"},
    Entry{TextId::AnswerSave, "Save"},
    Entry{TextId::AnswerStore, "Store"},
    Entry{TextId::AnswerDiscard, "Discard"},
    Entry{TextId::AnswerCancel, "Cancel"},
    Entry{TextId::AnswerGoOnEditing, "Go on editing"},
    Entry{TextId::AnswerOk, "OK"},
    Entry{TextId::BatchWriteIncomplete, "Data write is not completed for:\n%s"},
    Entry{TextId::BatchReadIncomplete, "Data reading is not completed for:\n%s"},
    Entry{TextId::StopMonitoringFirst,
          "Monitoring is running and holds the communication port.\nPress \"Mon Off\" to stop monitoring, "
          "then try again."},
    Entry{TextId::FileValuesOutOfRange,
          "The file holds values outside the ranges the editors accept. They are kept as they are; O K and "
          "Write refuse them until they are corrected:\n%s"},
    Entry{TextId::OutOfRangeSteps, "%s (steps %s)"},
    Entry{TextId::OutOfRangeSpeeds, "%s (speed numbers %s)"},
    Entry{TextId::PositionModeExceptionSteps, "%s\nThe operation mode of these steps has no name: %s"},
    Entry{TextId::NumberListMore, "%s and %s more"},
    Entry{TextId::TransferCancelledMixed,
          "%s: %s of %s blocks written; the module holds a mix of old and new data"},
    Entry{TextId::TransferCancelledUnchanged, "%s: %s of %s blocks written; nothing changed"},
    Entry{TextId::TransferCancelledRead, "%s: %s of %s blocks read; nothing changed"},
    Entry{TextId::DetectionCancelled, "Read Information: %s of %s exchanges made; nothing changed"},
    Entry{TextId::CancelButton, "Cancel"},
    Entry{TextId::ReportXParameters, "X axis parameters"},
    Entry{TextId::ReportYParameters, "Y axis parameters"},
    Entry{TextId::ReportXPositions, "X axis position data"},
    Entry{TextId::ReportYPositions, "Y axis position data"},
    Entry{TextId::ReportSpeeds, "speed data"},
    Entry{TextId::BatchItemCause, "%s: %s"},
    Entry{TextId::BatchCauseNak, "refused by the module (NAK %s)"},
    Entry{TextId::BatchCauseNakWithoutCode, "refused by the module (NAK)"},
    Entry{TextId::BatchCauseNoReply, "the module did not answer"},
    Entry{TextId::BatchCauseWrongReply, "the reply was not of the expected form"},
    Entry{TextId::BatchCauseNotWritten, "the request could not be written"},
    Entry{TextId::BatchCausePortNotOpened, "the port did not open"},
    Entry{TextId::BatchCauseNotCompleted, "not completed"},
    Entry{TextId::BatchListDone, "Done: %s"},
    Entry{TextId::BatchListNotKept, "Read but not kept: %s"},
    Entry{TextId::BatchListNotSent, "Not sent: %s"},
    Entry{TextId::BatchListNotRead, "Not read: %s"},
    // Communication log, trace and the search for the module
    Entry{TextId::TraceCannotWrite, "Can not write the trace to %s"},
    Entry{TextId::MenuCommLog, "Communication Log(&L)\tCtrl+L"},
    Entry{TextId::LogCaption, "Communication Log"},
    Entry{TextId::LogPause, "Pause"},
    Entry{TextId::LogClear, "Clear"},
    Entry{TextId::LogSaveAs, "Save As..."},
    Entry{TextId::LogShowStatus, "Status"},
    Entry{TextId::LogShowCommands, "Commands"},
    Entry{TextId::LogShowTransfers, "Transfers"},
    Entry{TextId::LogShowDetection, "Detection"},
    Entry{TextId::LogShowFailures, "Failures"},
    Entry{TextId::LogColumnTime, "ms"},
    Entry{TextId::LogColumnDirection, "Dir"},
    Entry{TextId::LogColumnPath, "Path"},
    Entry{TextId::LogColumnBytes, "Bytes"},
    Entry{TextId::LogColumnText, "Text"},
    Entry{TextId::LogColumnMeaning, "Meaning"},
    Entry{TextId::LogLineCount, "%s of %s lines shown (the newest %s are kept)"},
    Entry{TextId::LogPausedCount, "Paused: %s lines not kept"},
    Entry{TextId::LogSaveFilter, "Log files (*.log);;All files (*)"},
    Entry{TextId::SearchPortsGroup, "Serial ports of this system"},
    Entry{TextId::SearchColumnDevice, "Device"},
    Entry{TextId::SearchColumnDescription, "Description"},
    Entry{TextId::SearchColumnManufacturer, "Manufacturer"},
    Entry{TextId::SearchColumnSerialNumber, "Serial number"},
    Entry{TextId::SearchColumnUsbIds, "USB ids"},
    Entry{TextId::SearchColumnModule, "Module"},
    Entry{TextId::SearchFind, "Find Module"},
    Entry{TextId::SearchCancel, "Cancel search"},
    Entry{TextId::SearchUse, "Use"},
    Entry{TextId::SearchTrying, "Trying %s on the %s path..."},
    Entry{TextId::SearchNothingFound, "No module answered on any port"},
    Entry{TextId::SearchFoundOne, "A module answered: Use takes its port and path"},
    Entry{TextId::SearchFoundSeveral, "%s answers: choose one, then Use"},
    Entry{TextId::SearchCancelled, "The search was cancelled"},
    Entry{TextId::SearchInUse, "in use by another program"},
    Entry{TextId::SearchPermissionDenied, "permission denied"},
    Entry{TextId::SearchNotOpened, "does not open"},
    Entry{TextId::SearchNoModule, "no module"},
    Entry{TextId::SearchPathDirect, "direct"},
    Entry{TextId::SearchPathCpu, "via-CPU"},
    Entry{TextId::SearchNoPorts, "The system lists no serial port"},
    Entry{TextId::SearchSimulatedLine, "Simulated PLC (every port reaches it)"},
    Entry{TextId::MenuTrend, "Trend(&R)..."},
    Entry{TextId::MenuCompareWithModule, "Compare with Module(&C)..."},
    Entry{TextId::TrendCaption, "Axis Trend"},
    Entry{TextId::TrendSpan, "Last"},
    Entry{TextId::TrendSpanSuffix, " s"},
    Entry{TextId::TrendPause, "Pause"},
    Entry{TextId::TrendResume, "Resume"},
    Entry{TextId::TrendAutoscale, "Autoscale"},
    Entry{TextId::TrendExportCsv, "Export CSV..."},
    Entry{TextId::TrendExportPng, "Export PNG..."},
    Entry{TextId::TrendTimeAxis, "Time"},
    Entry{TextId::TrendPositionAxis, "Position (pulse)"},
    Entry{TextId::TrendSpeedAxis, "Speed (x10pps)"},
    Entry{TextId::TrendXPosition, "X position"},
    Entry{TextId::TrendYPosition, "Y position"},
    Entry{TextId::TrendXSpeed, "X speed"},
    Entry{TextId::TrendYSpeed, "Y speed"},
    Entry{TextId::TrendMCodeMarks, "M code change"},
    Entry{TextId::TrendErrorMarks, "Error code change"},
    Entry{TextId::TrendCursorTime, "%s"},
    Entry{TextId::TrendCursorAxis, "%s: position %s  speed %s  M code %s  error %s"},
    Entry{TextId::TrendCursorMark, "%s %s: %s"},
    Entry{TextId::TrendNoSamples, "No readings yet: start monitoring with \"Mon On\"."},
    Entry{TextId::TrendCsvFilter, "CSV file (*.csv)"},
    Entry{TextId::TrendPngFilter, "PNG image (*.png)"},
    Entry{TextId::TrendExportFailed, "The chart could not be made into a PNG image: %s was not written."},
    Entry{TextId::TrendLive, "Live"},
    Entry{TextId::TrendRecord, "Record CSV..."},
    Entry{TextId::TrendStopRecording, "Stop Recording"},
    Entry{TextId::TrendRecordingTo, "Recording to %s"},
    Entry{TextId::TrendRecordingFailed, "Recording stopped: %s"},
    Entry{TextId::TrendChartTip,
          "Wheel or + and -: zoom the time; drag with the right button or Left and Right: move along it; "
          "Home or Live: follow the newest readings. Click a legend entry to show or hide its curve."},
    Entry{TextId::CompareCaption, "Compare with Module"},
    Entry{TextId::CompareRun, "Compare"},
    Entry{TextId::CompareCancel, "Cancel"},
    Entry{TextId::CompareTake, "Take Module's Values"},
    Entry{TextId::CompareClose, "Close"},
    Entry{TextId::CompareColumnItem, "Item"},
    Entry{TextId::CompareColumnPlace, "Step / Field"},
    Entry{TextId::CompareColumnDocument, "Document"},
    Entry{TextId::CompareColumnModule, "Module"},
    Entry{TextId::CompareSelectData, "Please select data to be compared"},
    Entry{TextId::CompareSame, "The document and the module hold the same values."},
    Entry{TextId::CompareDifferenceCount, "%s differences"},
    Entry{TextId::CompareReadFailed, "The module could not be read (%s). Nothing has changed."},
    Entry{TextId::CompareCancelled, "The comparison was cancelled. Nothing has changed."},
    Entry{TextId::CompareTaken, "The module's values are in the document."},
    Entry{TextId::CompareStepPlace, "Step No. %s: %s"},
    Entry{TextId::CompareSpeedPlace, "Speed No. %s"},
    Entry{TextId::CompareImageByte, "byte %s of the image"},
    Entry{TextId::StatusHalted, "   Halted"},
    Entry{TextId::HaltedByWriteFailure,
          "Monitoring halted: the request could not be written. Press Mon Off to end it."},
    Entry{TextId::HaltedByTimeouts,
          "Monitoring halted: the module stopped answering. Press Mon Off to end it."},
    Entry{TextId::HaltedByNak,
          "Monitoring halted: the module refused the request (NAK). Press Mon Off to end it."},
    Entry{TextId::HaltedByCommand,
          "Monitoring halted: the operation command failed. Press Mon Off to end it."},
    Entry{TextId::MenuStopAxes, "Stop Axes(&A)\tF12"},
    Entry{TextId::StopAxesStopped, "%s: stopped"},
    Entry{TextId::StopAxesRefused, "%s: refused (%s)"},
    Entry{TextId::StopAxesFailed, "%s: failed (%s)"},
    Entry{TextId::StopAxesSeparator, ", "},
    Entry{TextId::NetBadAddress, "%s: not a device server address (rfc2217://HOST:PORT or tcp://HOST:PORT)"},
    Entry{TextId::NetUnknownHost, "%s: unknown host %s"},
    Entry{TextId::NetRefused, "%s: the connection was refused (no device server listens on that port)"},
    Entry{TextId::NetNoConnection, "%s: no connection within %s ms"},
    Entry{TextId::NetNoNegotiation,
          "%s: the device server did not answer the Telnet negotiation (COM Port Control) within %s ms"},
    Entry{TextId::NetNoComPortControl,
          "%s: the device server refuses COM Port Control (RFC 2217); use tcp:// for a raw port"},
    Entry{TextId::NetSettingRefused, "%s: the device server set %s instead of %s"},
    Entry{TextId::NetClosed, "%s: the device server closed the connection"},
    Entry{TextId::NetClosedSaying, "%s: the device server closed the connection: \"%s\""},
    Entry{TextId::NetFailed, "%s: %s"},
    Entry{
        TextId::NetRawBaud,
        "%s carries raw bytes: the device server's own setting fixes the baud rate; this path needs %s baud"},
    Entry{TextId::CommPortDeviceTip,
          "A serial device (/dev/ttyUSB0, COM3), or a serial device server: rfc2217://HOST:PORT (the "
          "line settings set over the network) or tcp://HOST:PORT (raw, at the server's own settings)"},
    Entry{TextId::CliOutputPerDevice,
          "With several --device, -o needs {device} in its name (-o 'line3-{device}.pls') or a folder"},
    Entry{TextId::CliSameOutput, "%s and %s would be saved to the same file"},
    Entry{TextId::CliDeviceDone, "%s: done"},
    Entry{TextId::CliDeviceSaved, "%s: done, saved as %s"},
    Entry{TextId::CliDeviceFailed, "%s: failed"},
};

// Tells whether entry i carries the id numbered i, for each i below TextId::Count. Both tests are
// needed: the size alone would accept two swapped entries, and the order alone would accept a
// table whose last entry is missing. Only the ids are examined; an empty text, or one that lost a
// placeholder, passes. It has to stay constexpr, because the static_assert below evaluates it
// during the build.
constexpr bool tableIsComplete() {
    // TextId::Count serves as the number of ids, so it has to stay the last enumerator, with no
    // gaps in the numbers before it. An id declared after it and given no entry would go unnoticed
    // here, while text() would index beyond the array for it.
    if (kTable.size() != static_cast<std::size_t>(TextId::Count)) {
        // Without this early answer a table one entry short at its end would pass: the entries it
        // has would all match their indices in the loop, and text() for the last id would then
        // read past the array. It also turns down an entry appended for TextId::Count itself,
        // whose number would equal its index.
        return false;
    }
    // The sizes agree by now, so i runs through the number of every id below TextId::Count exactly
    // once. A match at each index therefore means that no id is absent and none is listed twice.
    // If one text were listed twice and another left out, the size would still be right, but at
    // least one index would hold a wrong number.
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        // The table begins with TimeoutError, NakReceived and FrameFormatWrong, so these ids have
        // the numbers 0, 1 and 2. Suppose a new id is declared between the first two but its text
        // is appended at the end of the table: the new id gets number 1 and NakReceived number 2,
        // so at i = 1 the entry found has number 2 and the check fails.
        if (static_cast<std::size_t>(kTable[i].first) != i) {
            return false;
        }
    }
    // Reached only when size and order both hold, which is what lets text() do without comparing
    // ids.
    return true;
}
// Stops the build on a mismatch, so it can not show up in a running program as one message
// appearing in place of another. Adding, removing or moving an id therefore means changing the
// enum and the table together. The function answers only true or false, so the build error does
// not name the entry: look for the first place where the two orders part. Nothing of this check
// remains to be done at run time.
static_assert(tableIsComplete(), "the string table lists every TextId once, in enum order");

}  // namespace

// Returns the stored text untouched, with its placeholders and any "%%" as written: StatusSlot
// comes back as "   Slot %d", with its three leading spaces. The view points into a string
// literal, which lives as long as the program, so a caller may keep it and has nothing to free.
// The id must be below TextId::Count: Count itself, or an out-of-range number cast to TextId, has
// no entry, and the array access does not check for that.
std::string_view text(TextId id) {
    // The static_assert above is what allows the number of the id to be used as the index
    // directly. The length of the view leaves out the closing null character of the literal, but
    // that character still follows the text in memory, so data() of a whole, uncut view can be
    // read as a C string.
    return kTable[static_cast<std::size_t>(id)].second;
}

// Builds the result in one pass over the pattern: ordinary characters are copied, "%%" becomes
// "%", and a placeholder ("%", then any run of digits and "-", then one closing character) gives
// way to the next value. TransferCancelledRead with "speed data", "3" and "8" gives "speed data: 3
// of 8 blocks read; nothing changed". Too few or too many values are not reported as an error. The
// views in `values` have to stay valid only during the call, since the result owns its characters.
std::string fillTexts(TextId id, std::initializer_list<std::string_view> values) {
    // The pattern is read in place from the table and never written to, so every call starts again
    // from the unfilled text, whatever earlier calls put into theirs.
    const std::string_view source = text(id);
    // Points at the value the next placeholder will take. It only moves forward, one step for each
    // placeholder filled, so no value is used twice, and a pattern that names a thing twice needs
    // it twice in the list: CliOpenPermissionGroup has three placeholders, for the device, its
    // group, and the group again in the adduser example. With an empty list begin() equals end(),
    // so the first placeholder already finds no value.
    const std::string_view* next = values.begin();
    std::string out;
    // `i` is a place in the pattern, not in the output, whose length differs as soon as a value is
    // put in. The branches for "%%" and for a placeholder move it on to the last character they
    // used up, and the ++i here then goes to the first one not yet seen; a change to either branch
    // has to keep to that. An empty pattern never enters the loop and gives an empty string.
    for (std::size_t i = 0; i < source.size(); ++i) {
        // The scan goes byte by byte, which also suits the texts that are not plain ASCII, such as
        // "Transmitting data…". In UTF-8 every byte of such a character is above 0x7F, so none of
        // them can be mistaken for "%", a digit or "-", and the bytes reach the output in their
        // order.
        if (source[i] != '%') {
            // Line breaks and tabs are copied like any other character, so a text of several lines
            // keeps its layout: the newline and the tab before "Error Code" in NakReceived are
            // still there after filling.
            out += source[i];
            continue;
        }
        // Has to come before the placeholder scan, which would accept the second "%" as a closing
        // character and spend a value on it. The length is tested first because source[i + 1] is
        // not bounds-checked: in "x10%" the sign is at index 3 of 4 characters, so index 4 is not
        // read. In a pattern to be filled, a percent sign followed by more text has to be written
        // "%%": in "50% done" the space would count as the closing character and a value would
        // replace both.
        if (i + 1 < source.size() && source[i + 1] == '%') {
            // A literal percent sign uses up no value, so `next` stays where it is: a pattern
            // "%d%%" filled with "50" gives "50%".
            out += '%';
            // Moves on to the second "%", which the ++i of the loop then leaves behind. Without
            // this step that sign would be examined next as the start of a placeholder: "%%s",
            // which stands for the characters "%s", would come out as "%" followed by a value.
            ++i;
            continue;
        }
        // Will come to rest on the character that closes the placeholder. `i` keeps marking the
        // "%" meanwhile, because a placeholder that can not be filled is copied from that place
        // on.
        std::size_t end = i + 1;
        // Passes over a flag or width, as in "%02X", without applying it: the value "7" comes out
        // as "7" and not as "07", so the caller converts and pads numbers beforehand. Nothing but
        // digits and "-" is passed over. In "%.2f" the "." would already be the closing character,
        // and "2f" would stay in the result; likewise "%ld" would leave its "d" behind. New texts
        // should keep to the simple forms.
        while (end < source.size() && (source[end] == '-' || (source[end] >= '0' && source[end] <= '9'))) {
            ++end;
        }
        // Two cases in which nothing can be put in. When `end` has reached the size of the
        // pattern, the "%" has no closing character: for "x10%" i is 3 and end is 4, so the sign
        // is kept as text even if a value is waiting. When `next` has reached the end of the list,
        // the values have run out; this has to be known before *next is read further down, as
        // there is no value at values.end().
        if (end >= source.size() || next == values.end()) {
            // Copies from the "%" itself, not from `end`, so the unfilled placeholder stays
            // visible in the result. NumberListMore, "%s and %s more", filled with only "1, 2, 3"
            // gives "1, 2, 3 and %s more". This tail is copied without being scanned, so a "%%"
            // within it stays doubled.
            out += source.substr(i);
            // The rest of the pattern is in the output by now; going on with the loop would append
            // it a second time.
            return out;
        }
        // The closing character is not looked at, so "%s", "%d" and "%02X" all take a value that
        // is already text. The value goes straight to the output and is not scanned in its turn: a
        // file name like "50%s.pls", given for the first place of "%s: %s", appears unchanged and
        // does not take the value meant for the second. An empty value makes its placeholder
        // vanish and still counts as used.
        out += *next++;
        // Lands on the closing character, which the ++i of the loop then passes. In NakReceived
        // the "%" of "%02X" is at index 37 and `end` is 40, the "X"; the pattern has 41
        // characters, so i becomes 41 and the loop ends. Setting i to end + 1 here would lose the
        // character after each placeholder, such as the colon in "%s: done".
        i = end;
    }
    // Reached when the pattern was scanned to its end. Values still left in the list are dropped
    // without notice, so a placeholder removed from a text shows itself only by the value missing
    // from the message.
    return out;
}

// Suits the patterns with one placeholder: StatusSlot with "3" gives "   Slot 3". In a pattern
// with several, only the first is filled: CliDeviceSaved with "COM3" gives "COM3: done, saved as
// %s". The others can not be filled by a second call, because each call starts from an id and not
// from a string already filled in part; such texts need fillTexts() with all their values at once.
std::string fillText(TextId id, std::string_view value) {
    // The braces make a list of one element that lasts until the end of this statement. By then
    // fillTexts() has copied the characters into the string it returns, so the caller's text may
    // go away as soon as this function is done. An empty `value` still makes a list of one: the
    // placeholder is removed, not left standing as it would be with an empty list.
    return fillTexts(id, {value});
}

}  // namespace axiora
