@REM q729－マルチライン：線分に沿って平行線を引く
@echo off
REM #jww
REM #cd
REM #zw
REM #1 基準線の始点を指示してください (L)free (R)Read
REM #2- 基準線の終点を指示してください (L)free (R)Read
REM #e
REM 作図は q729.exe の有効なプリセット（q729.dat）で行います。
start "" /wait "%~dp0q729.exe" 1
