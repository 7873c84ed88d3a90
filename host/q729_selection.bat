@REM q729－マルチライン：選択した線に沿って平行線を引く
@echo off
REM #jww
REM #cd
REM #zw
REM #h1
REM #g0
REM #hc 平行線を引く線を範囲選択してください（円・文字などは元のまま残ります）
REM #ht10
REM #e
REM 作図は q729.exe の有効なプリセット（q729.dat）で行います。選択した図形は元のまま残ります。
REM 正の間隔は、閉じた線では内側、開いた線では左端から右端へ進む向きの左側（上側）です。
start "" /wait "%~dp0q729.exe" select
