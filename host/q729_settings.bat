@REM q729－マルチライン：設定（プリセットの編集）
@echo off
REM #jww
REM #cd
REM #e
REM 指示点はありません。設定画面でプリセットを編集し、ＯＫで q729.dat に保存します。
REM 作図は行いません（JWC_TEMP.TXT は書き換えません）。
start "" /wait "%~dp0q729.exe"
