; The ".pls" document type "Motara.Document" for every user of the machine, opened by the
; installed axiora.exe; removed again on uninstall, together with the per-user copy the program
; writes at each start (it would point to a program that is gone).

!ifndef AXIORA_DOCUMENT_TYPE_NSH
!define AXIORA_DOCUMENT_TYPE_NSH

!macro AxioraRegisterDocumentType
  WriteRegStr HKLM "Software\Classes\.pls" "" "Motara.Document"
  WriteRegStr HKLM "Software\Classes\Motara.Document" "" "Motara Document"
  WriteRegStr HKLM "Software\Classes\Motara.Document\DefaultIcon" "" '"$INSTDIR\axiora.exe",0'
  WriteRegStr HKLM "Software\Classes\Motara.Document\shell\open\command" "" '"$INSTDIR\axiora.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

; Removes ".pls" from `ROOT` only while it still names our type: another program may have taken
; the extension over since.
!macro AxioraUnregisterDocumentTypeIn ROOT
  DeleteRegKey ${ROOT} "Software\Classes\Motara.Document"
  ReadRegStr $0 ${ROOT} "Software\Classes\.pls" ""
  StrCmp $0 "Motara.Document" 0 +2
  DeleteRegKey ${ROOT} "Software\Classes\.pls"
!macroend

!macro AxioraUnregisterDocumentType
  !insertmacro AxioraUnregisterDocumentTypeIn HKLM
  !insertmacro AxioraUnregisterDocumentTypeIn HKCU
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

!endif
